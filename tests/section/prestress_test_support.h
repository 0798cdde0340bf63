// Test support for the prestressed sections: the rows of the loss-of-prestress block as the
// report lays them out, from the printed digits a test worked by hand; prestressed piles set up
// in a state or written as keyword records, and a fibre model of them written from the material
// laws alone; EI-only runs of a SECTIONS record and the rows of their capacity summary and curves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/bar_placement.h"
#include "core/engine_state.h"
#include "input/strand_properties.h"
#include "section/section_test_support.h"
#include "support/test_state.h"

namespace vgo::testing {

// label, blanks to column 55, "= ", the value right-aligned in 15 columns and the unit.
inline std::string Row(const std::string& label, const std::string& value, const std::string& unit = "") {
  std::string line = label;
  line.resize(55, ' ');
  line += "= ";
  line += std::string(15 - value.size(), ' ') + value + unit;
  return line;
}

// The printed values of the block, in its order, and the units as the block cuts them.
struct Prestress_Block_Digits {
  std::string P0, L, P, Ac, As, fpc, fps, ec, es, Pn, N, Nt, Mn;
  std::string estimate;  // "Mn = 0.37 D As fpu"
  std::string force5, length5, stress5, force7, moment7;
};

// From the title line "Computation of Loss of Prestress:" to the moment estimate.
inline std::vector<std::string> Prestress_Block_Rows(const Prestress_Block_Digits& d) {
  return {
      "Computation of Loss of Prestress:",
      "---------------------------------",
      "",
      Row("Initial Prestressing Force", d.P0, d.force5),
      Row("Fraction of Loss of Prestress", d.L),
      Row("Effective Prestressing Force", d.P, d.force5),
      Row("Area of Concrete, Ac      ", d.Ac, " Sq." + d.length5),
      Row("Area of Steel, As         ", d.As, " Sq." + d.length5),
      Row("Stress in Concrete After Losses, f_pc", d.fpc, d.stress5),
      Row("Stress in Steel After Losses", d.fps, d.stress5),
      Row("Compressive Strain in Concrete", d.ec),
      Row("Tensile Strain in Steel  ", d.es),
      "",
      "Estimated Structural Capacities Computed Using PCI Equations:",
      "-------------------------------------------------------------",
      "",
      Row("Nom. Axial Cap., Pn = (0.85 f'c - 0.60 f_pc) Ag", d.Pn, d.force5),
      Row("Unfac. Axial Load Cap. N  = (0.33 f'c - 0.27 f_pc) Ag", d.N, d.force5),
      Row("Axial Capacity in Tension, Nt = As fpu", d.Nt, d.force7),
      Row("Nom. Moment Capacity, " + d.estimate, d.Mn, d.moment7),
  };
}

inline Prestress_Block_Digits US_Block_Units() {
  Prestress_Block_Digits d;
  d.force5 = " kips";
  d.length5 = " in  ";
  d.stress5 = " ksi ";
  d.force7 = " kips  ";
  d.moment7 = " in-kip";
  return d;
}

// ---- Prestressed piles of f'c 6 ksi with 0.5 in PCI 270 strands (0.153 in2) and 20 percent loss.

enum class Pattern { Circle, Square_Y_Faces };

struct Prestressed_Pile {
  const char* name;
  int type;
  double W;        // width or diameter, in
  double chamfer;  // corner cut of a square, in
  int strands;
  Pattern pattern;
  double cover;
  double P0;                   // initial prestressing force, lb
  double void_diameter = 0.0;  // of a hollow pile, in
};

// A 24 in round pile with 12 strands on a circle under 2 in of cover, jacked to 300 kips (240
// kips effective); a 24 in square pile with the same strands and prestress, on the y faces;
// a 30 in square pile with 12 strands on the y faces jacked to 125 kips (100 kips effective);
// a 36 in round pile with a 20 in void and 16 strands under 3 in of cover jacked to 400 kips.
inline const Prestressed_Pile kRoundPile24{"24 in round pile", kCircularSolidPrestressed, 24.0, 0.0, 12, Pattern::Circle, 2.0, 300000.0};
inline const Prestressed_Pile kSquarePile24{"24 in square pile", kSquareSolidPrestressed, 24.0, 0.0, 12, Pattern::Square_Y_Faces, 2.0, 300000.0};
inline const Prestressed_Pile kSquarePile30{"30 in square pile", kSquareSolidPrestressed, 30.0, 0.0, 12, Pattern::Square_Y_Faces, 2.0, 125000.0};
inline const Prestressed_Pile kHollowPile36{"36 in hollow round pile", kCircularHollowPrestressed, 36.0, 0.0, 16, Pattern::Circle, 3.0, 400000.0, 20.0};

// The pile as section 1 of the state, its strands placed as the reader places them.
inline Pile_Section_Record& Set_Prestressed_Pile(Engine_State& s, const Prestressed_Pile& pile, int units = i_USCS) {
  auto& r = Only_Section(s, pile.type, units);
  r.rd_fc = 6000.0;
  r.rd_Section_Diameter = pile.W;
  r.rd_Corner_Chamfer = pile.chamfer;
  r.rd_Void_Diameter = pile.void_diameter;
  r.i_Strand_Grade = 1;
  r.i_Number_of_Strands = pile.strands;
  r.rd_Strand_Cover = pile.cover;
  r.rd_Prestress_Force = pile.P0;
  r.rd_Prestress_Loss = 0.2;
  for (int k = 1; k <= pile.strands; ++k) {
    r.i_Strand_Size_Of_Strand[static_cast<std::size_t>(k)] = 3;
    EXPECT_TRUE(Set_Strand_Properties(s, 1, k));
  }
  auto& b = r.Record_Bar_Arrays;
  const double ds = b.rd_Diameter[1];
  EXPECT_TRUE(pile.pattern == Pattern::Circle
                  ? Place_Bars_On_Circle(b.rd_X, b.rd_Y, pile.W, pile.cover, b.rd_Diameter[1], pile.strands, 1)
                  : Autoposition_Strands_Square_Y_Faces(b.rd_X, b.rd_Y, pile.W, pile.cover, ds, pile.strands));
  return r;
}

// The pile's SECTIONS record of a US keyword file (section 1, 40 ft long).
inline std::vector<std::string> Keyword_Record(const Prestressed_Pile& pile) {
  const auto number = [](double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  };
  std::vector<std::string> lines = {"1", std::to_string(pile.type), "40", number(pile.W)};
  const bool hollow = pile.type == kCircularHollowPrestressed || pile.type == kSquareHollowPrestressed ||
                      pile.type == kOctagonalHollowPrestressed;
  if (hollow) lines.push_back(number(pile.void_diameter));
  if (pile.type == kSquareSolidPrestressed || pile.type == kSquareHollowPrestressed) lines.push_back(number(pile.chamfer));
  for (const char* line : {"6000", "0.75", "Use default concrete tensile strength",
                           "Use internal stress-strain curve for concrete", "Autoposition strands", "1", "3"}) {
    lines.emplace_back(line);
  }
  lines.push_back(std::to_string(pile.strands));
  lines.push_back(number(pile.P0));
  lines.emplace_back("0.2");
  lines.push_back(number(pile.cover));
  lines.emplace_back(pile.pattern == Pattern::Circle ? "0" : "1");
  return lines;
}

// ---- The fibre model: strips of concrete, the strands as points that displace their concrete;
// kips, inches and ksi, compression positive.

inline double F(float v) { return static_cast<double>(v); }

// The concrete width of the pile at height y above its centre.
inline double Width_At(const Prestressed_Pile& pile, double y) {
  const double a = std::fabs(y);
  double w = 0.0;
  if (pile.type == kCircularSolidPrestressed || pile.type == kCircularHollowPrestressed) {
    w = 2.0 * std::sqrt(std::max(0.0, pile.W * pile.W / 4.0 - y * y));
  } else {
    const bool octagon = pile.type == kOctagonalSolidPrestressed || pile.type == kOctagonalHollowPrestressed;
    const double cut = octagon ? F(0.2929f) * pile.W : pile.chamfer;
    const double flat = pile.W / 2.0 - cut;
    w = a <= flat ? pile.W : pile.W - 2.0 * (a - flat);
  }
  const double r = pile.void_diameter / 2.0;
  if (a < r) w -= 2.0 * std::sqrt(r * r - y * y);
  return w;
}

// The concrete law in compression: a parabola to f'c at eps0, a straight line to 0.85 f'c at
// 0.0038, a residual 0.001 ksi beyond. A cracked section carries no tension.
inline double Concrete_Stress_Ksi(double e, double fc, double eps0) {
  if (e <= 0.0) return 0.0;
  const double crush = F(0.0038f);
  if (e > crush) return F(0.001f);
  const double x = e / eps0;
  return x < 1.0 ? fc * (2.0 * x - x * x) : fc - F(0.15f) * fc * (e - eps0) / (crush - eps0);
}

inline double PCI_270_Ksi(double e) {
  if (std::fabs(e) <= F(0.0086f)) return 28500.0 * e;
  return std::copysign(270.0 - F(0.04f) / (std::fabs(e) - F(0.007f)), e);
}

struct Strand {
  double y, area;
};

// The strands of the pile where the reader places them, and their modulus (ksi) for the prestrain.
inline std::vector<Strand> Placed_Strands(const Prestressed_Pile& pile, double& Es) {
  auto state = Make_State();
  const auto& r = Set_Prestressed_Pile(*state, pile);
  std::vector<Strand> strands;
  for (int k = 1; k <= pile.strands; ++k) {
    strands.push_back({r.Record_Bar_Arrays.rd_Y[static_cast<std::size_t>(k)], r.Record_Bar_Arrays.rd_Area[static_cast<std::size_t>(k)]});
  }
  Es = r.rd_Rebar_Modulus;
  return strands;
}

// The pile as the fibre model sees it: 4000 strips and the strands, the concrete and strands
// prestrained by the effective prestressing force P (kips) with Es in ksi. `Force` sums the
// force (kips) and the moment about the centre (kip-in) of the strips and strands when the
// added strain at height y is added(y): a strip carries law(ec + added), a strand its steel
// stress at es + added less the concrete it displaces.
struct Fibre_Pile {
  static constexpr int kStrips = 4000;
  const Prestressed_Pile& pile;
  const std::vector<Strand>& strands;
  double fc = 6.0;
  double Ec = 57.0 * std::sqrt(1000.0 * fc);
  double eps0 = F(1.7f) * fc / Ec;
  double D = pile.W;
  double dy = D / kStrips;
  double ec = 0.0;
  double es = 0.0;

  Fibre_Pile(const Prestressed_Pile& p, const std::vector<Strand>& s, double Es, double P) : pile(p), strands(s) {
    double Ag = 0.0;
    for (int i = 0; i < kStrips; ++i) Ag += Width_At(pile, Height(i)) * dy;
    double As = 0.0;
    for (const Strand& st : strands) As += st.area;
    ec = P / (Ec * (Ag - As));
    es = -P / (Es * As);
  }

  double Height(int i) const { return D / 2.0 - (i + 0.5) * dy; }

  template <class Added, class Law>
  double Force(const Added& added, const Law& law, double& M) const {
    double N = 0.0;
    M = 0.0;
    for (int i = 0; i < kStrips; ++i) {
      const double y = Height(i);
      const double f = law(ec + added(y)) * Width_At(pile, y) * dy;
      N += f;
      M += f * y;
    }
    for (const Strand& st : strands) {
      const double a = added(st.y);
      const double f = st.area * (PCI_270_Ksi(es + a) - law(ec + a));
      N += f;
      M += f * st.y;
    }
    return N;
  }
};

// Moment about the centre (kip-in) of the pile under thrust T (kips) when its compression face
// has the total strain `face` (0.003 for the capacity); the concrete is cracked, as it is at
// such strains. Es in ksi, P the effective prestressing force in kips.
inline double Fibre_Capacity(const Prestressed_Pile& pile, const std::vector<Strand>& strands, double Es, double P,
                             double T, double face = 0.003) {
  const Fibre_Pile model(pile, strands, Es, P);
  const auto cracked = [&model](double e) { return Concrete_Stress_Ksi(e, model.fc, model.eps0); };
  const auto force_and_moment = [&](double phi, double& M) {
    const double c = (face - model.ec) / phi;  // depth of zero added strain
    return model.Force([&](double y) { return phi * (c - (model.D / 2.0 - y)); }, cracked, M) - T;
  };
  double M = 0.0;
  double lo = 1.0E-5, hi = 1.0E-2;
  const bool lo_positive = force_and_moment(lo, M) > 0.0;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((force_and_moment(mid, M) > 0.0) == lo_positive) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  force_and_moment(0.5 * (lo + hi), M);
  return M;
}

// Moment about the centre (kip-in) of the whole, uncracked pile under thrust T (kips) at the
// curvature where its tension face reaches the fracture strain of the concrete: the moment at
// which its crack opens, found directly from that strain, with no curvature steps. The
// concrete carries tension on the parabola -f'c (2x - x^2), x = |e| / eps0, up to the modulus of
// rupture fr = -0.004 sqrt(1000 f'c) ksi, whose strain is the fracture strain. 0 where the
// thrust alone cracks the pile (its uniform strain already past that strain). `curvature`, where
// given, takes the curvature of the crack (rad/in).
inline double Fibre_Cracking_Moment(const Prestressed_Pile& pile, const std::vector<Strand>& strands, double Es, double P,
                                    double T, double* curvature = nullptr) {
  const Fibre_Pile model(pile, strands, Es, P);
  const double fc = model.fc;
  const double eps0 = model.eps0;
  const double fr = F(-0.004f) * std::sqrt(1000.0 * fc);
  const double et = (std::sqrt(1.0 + fr / fc) - 1.0) * eps0;
  const auto whole = [fc, eps0](double e) {
    if (e <= 0.0) {
      const double x = -e / eps0;
      return -fc * (2.0 * x - x * x);
    }
    return Concrete_Stress_Ksi(e, fc, eps0);
  };
  // Total concrete strain ec + a + phi y with the face y = -D/2 at et: a = et - ec + phi D/2.
  const auto force_and_moment = [&](double phi, double& M) {
    const double a = et - model.ec + phi * model.D / 2.0;
    return model.Force([a, phi](double y) { return a + phi * y; }, whole, M) - T;
  };
  double M = 0.0;
  if (force_and_moment(0.0, M) > 0.0) return 0.0;
  double lo = 0.0, hi = 1.0E-3;
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (force_and_moment(mid, M) > 0.0) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  if (curvature != nullptr) *curvature = 0.5 * (lo + hi);
  force_and_moment(0.5 * (lo + hi), M);
  return M;
}

// ---- EI-only runs of a SECTIONS record and what their reports print.

// The example file as an EI-only run of the SECTIONS block `sections`, one load case per
// thrust (kips, written in pounds).
inline std::string EI_Only_Input(const std::vector<std::string>& sections, const std::vector<double>& thrusts) {
  std::string text = Read_File(std::string(VGO_FIXTURES_DIR) + "/../../examples/drilled-shaft-soft-clay/shaft.inp");
  text.replace(text.find("ComputeEIOnly NO"), 16, "ComputeEIOnly YES");
  std::string block = "SECTIONS\n1\n";
  for (const std::string& line : sections) block += line + "\n";
  const std::size_t a = text.find("SECTIONS\n");
  text.replace(a, text.find("SOIL LAYERS\n") - a, block);
  std::string loading = "LOADING\n" + std::to_string(thrusts.size()) + "\n";
  for (std::size_t k = 0; k < thrusts.size(); ++k) {
    loading += std::to_string(k + 1) + " 1 10000 0 " + std::to_string(std::lround(thrusts[k] * 1000.0)) + " 1\n";
  }
  const std::size_t c = text.find("LOADING\n");
  text.replace(c, text.find("END") - c, loading + "0\n");
  return text;
}

// The rows of the capacity summary: thrust, capacity and strain of each.
struct Capacity_Row {
  double thrust, moment, strain;
  std::string text;
};

inline std::vector<Capacity_Row> Capacity_Rows(const std::string& report) {
  const std::vector<std::string> lines = Lines_Of(report);
  std::vector<Capacity_Row> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != " ----         ----------------     ------------------     ------------") ++i;
  for (++i; i < lines.size() && lines[i].size() == 69u; ++i) {
    const std::string& l = lines[i];
    rows.push_back({std::strtod(l.substr(4, 22).c_str(), nullptr), std::strtod(l.substr(26, 22).c_str(), nullptr),
                    std::strtod(l.substr(48).c_str(), nullptr), l});
  }
  return rows;
}

// The rows of the moment-curvature table of the thrust whose heading is `heading`.
struct Curve_Row {
  double curvature, moment, stiffness, depth, comp_strain;
  std::string marks;
};

inline std::vector<Curve_Row> Curve_Rows(const std::string& report, const std::string& heading) {
  const std::vector<std::string> lines = Lines_Of(report);
  std::vector<Curve_Row> rows;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != heading) ++i;
  for (i += 6; i < lines.size() && !lines[i].empty(); ++i) {
    const std::string& l = lines[i];
    rows.push_back({std::strtod(l.substr(0, 14).c_str(), nullptr), std::strtod(l.substr(14, 14).c_str(), nullptr),
                    std::strtod(l.substr(28, 14).c_str(), nullptr), std::strtod(l.substr(42, 14).c_str(), nullptr),
                    std::strtod(l.substr(56, 14).c_str(), nullptr), l.size() > 114 ? l.substr(114) : ""});
  }
  return rows;
}

}  // namespace vgo::testing
