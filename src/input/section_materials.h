// The concrete, reinforcing-bar and prestressing-strand records that follow the dimensions of
// a concrete pile section. Each reader fills record s of the section table and returns at once
// with state.run.i_ErrorNumber positive after an error.
#pragma once

#include "core/engine_state.h"

namespace vgo {

void Read_Concrete_Data(Engine_State& state, int s);
void Read_Rebar_Data(Engine_State& state, int s);
void Read_Strands_Data(Engine_State& state, int s);

// The checks and placements that a section record of any input format passes through once its
// bars or strands are known; each stops the run with its input error and returns false.
// The circle through the bar centres of record s exists and holds every bar of every bundle.
bool Check_Bar_Circle(Engine_State& state, int s, const Pile_Section_Record& section);
// Strength, modulus, diameter and area of strand k of section s from its grade and size; a
// size the grade does not list is refused rather than leaving the strand without steel.
bool Set_Strand(Engine_State& state, int s, int k);
// The strands of an automatically positioned arrangement on the circle or square pattern of
// the record, from the diameter of strand 1.
bool Place_Strands(Engine_State& state, int s, Pile_Section_Record& section);

}  // namespace vgo
