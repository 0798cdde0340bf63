// The guard before a normal end: a result that the run reports (a node value, a summary, a
// section table or capacity, an LRFD ratio, a stiffness or length-study record) is a finite
// number, or the run ends with Runtime Error No. 93 naming what it was and where. A NaN or an
// infinity printed as a result would pass for an answer in a report that ended normally.
// Each producer notes its values once per case, section or study, never per iteration.
#pragma once

#include <cmath>
#include <string_view>

#include "core/engine_state.h"
#include "core/messages.h"

namespace vgo {

// The first noted value that is not a finite number, with the name of the quantity and of
// the item it belongs to ("node" 12, "thrust" 2). The names are texts of the program, kept
// by view.
class Finite_Check {
 public:
  void Note(std::string_view quantity, double value) { Note(quantity, value, {}, 0); }
  void Note(std::string_view quantity, double value, std::string_view item_kind, int item) {
    if (found_ || std::isfinite(value)) return;
    found_ = true;
    quantity_ = quantity;
    value_ = value;
    item_kind_ = item_kind;
    item_ = item;
  }
  bool Found() const { return found_; }
  std::string_view Quantity() const { return quantity_; }
  double Value() const { return value_; }
  std::string_view Item_Kind() const { return item_kind_; }
  int Item() const { return item_; }

 private:
  bool found_ = false;
  std::string_view quantity_;
  double value_ = 0.0;
  std::string_view item_kind_;
  int item_ = 0;
};

// When `check` noted a value that is not finite, writes Runtime Error No. 93 to the runtime
// file and the report, naming the quantity, its item and `where` (the load case, section or
// study: "load case 3"), stops the run with 293 and returns true: the caller returns at once.
// A run that already ended with an error keeps its number: the check then passes over what it
// found and returns false, as it does when every value was finite.
bool Stopped_On_Non_Finite_Result(Engine_State& state, const Finite_Check& check, std::string_view where);

// "load case 3", "LRFD load case 3" or "stiffness case 3" by what the run is solving.
std::string Case_Name(const Engine_State& state, int lc);

}  // namespace vgo
