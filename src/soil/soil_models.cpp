// The soil model table: one row per model, at its code.
// A row's criterion stays null until that criterion's file exists.
#include "soil/soil_models.h"

#include <algorithm>
#include <array>

#include "core/fortran_format.h"
#include "soil/criteria/criteria.h"

namespace vgo {

namespace {

using IC = Interface_Class;
using LR = Layering_Rule;

constexpr unsigned kClay = kSummaryCohesion;
constexpr unsigned kSand = kSummaryFrictionAngle;
constexpr unsigned kK = kSummaryKpy;

// Each row: code, key, long name, criterion, rock-like, layering rule, printed at the output
// depths, class at an interface; the curve texts, point form and label
// column; default k, part of a rock mass, summary columns, values the older formats lack.
constexpr std::array<Soil_Model, kNumberOfSoilModels + 1> kSoilModels{{
    {0, "", "", nullptr, false, LR::None, false, IC::None, "", "", "", true, 81, false, false, 0, ""},
    {1, "SoftClay", "Soft Clay", &Compute_PY_Soft_Clay, false, LR::Soft_Clay, true, IC::Cohesive,
     "soft clay", "soft clay", "", true, 81, false, false, kClay, ""},
    {2, "StfClyBW", "Stiff Clay with Free Water", &Compute_PY_Stiff_Clay_With_Free_Water, false,
     LR::Stiff_Clay_With_Water, true, IC::Cohesive,
     "stiff clay with free water", "static stiff clay with free water", "cyclic stiff clay w/water", true, 81,
     true, false, kClay | kK, ""},
    {3, "StfClyAW", "Stiff Clay w/o Free Water", &Compute_PY_Stiff_Clay_Without_Free_Water, false,
     LR::Stiff_Clay_Without_Water, true, IC::Cohesive,
     "stiff clay w/o free water", "stiff clay w/o water", "", true, 81, false, false, kClay, ""},
    {4, "StfClyAK", "Stiff Clay w/o Free Water, using k", &Compute_PY_Stiff_Clay_Without_Free_Water_K, false,
     LR::Stiff_Clay_Without_Water, true, IC::Cohesive,
     "stiff clay w/o free water with k", "stiff clay with k", "", true, 81, true, false, kClay | kK, ""},
    {5, "Sand", "Sand (Reese, et al.)", &Compute_PY_Sand_Reese, false, LR::Sand, true, IC::Cohesionless,
     "sand", "sand", "", true, 81, true, false, kSand | kK, ""},
    {6, "API Sand", "API Sand", &Compute_PY_API_Sand, false, LR::Sand, true, IC::Cohesionless,
     "API sand", "API sand", "", true, 81, true, false, kSand | kK, ""},
    {7, "Liq Sand", "Liquefied Sand", &Compute_PY_Liquefied_Sand, false, LR::None, true, IC::Cohesionless,
     "liquefied sand", "liquefied sand", "", true, 51, false, false, kSand, ""},
    {8, "WeakRock", "Weak Rock", &Compute_PY_Weak_Rock, true, LR::None, true, IC::Rock,
     "weak rock", "weak rock", "", true, 81, false, true,
     kSummaryRockStrength | kSummaryRQD | kSummaryRockModulus | kSummaryKrm, ""},
    {9, "Vuggy LS", "Vuggy Limestone", &Compute_PY_Vuggy_Limestone, true, LR::None, true, IC::Rock,
     "vuggy limestone", "vuggy limestone rock", "", true, 81, false, true, kSummaryRockStrength, ""},
    {10, "Piedmont", "Piedmont Residual", &Compute_PY_Piedmont_Residual, true, LR::None, true, IC::None,
     "Piedmont residual soil", "Piedmont residual soil", "", false, 81, false, false, kSummaryRockStrength,
     "          the type of field test (SPT, CPT, DMT or PMT) and its values."},
    {11, "Cem Silt", "Cemented Silt", &Compute_PY_Cemented_Silt, false, LR::Cemented_Silt, true,
     IC::By_Strength, "cemented silt", "cemented c-phi", "", true, 81, true, false, kClay | kSand | kK, ""},
    {12, "KS Loess", "Loess", &Compute_PY_Loess, true, LR::None, true, IC::None,
     "loess", "Loess", "", false, 81, false, false, 0, "          the cone tip resistance."},
    {13, "Elast SG", "Elastic Subgrade", &Compute_PY_Elastic_Subgrade, true, LR::None, true, IC::None,
     "elastic subgrade soil", "elastic subgrade", "", false, 81, false, false, kSummaryElasticSubgrade,
     "          the elastic subgrade modulus."},
    {14, "User p-y", "User Input p-y Curves", &Compute_PY_User_Input, false, LR::None, true, IC::User_Input,
     "user-input p-y curve", "user-input p-y curve", "", true, 51, false, false, 0, ""},
    // Frozen soil has a key and a name and no criterion: its layers keep their moduli.
    {15, "Frz Soil", "Frozen Soil", nullptr, false, LR::None, false, IC::None, "", "", "", true, 81, false,
     false, 0, ""},
    // Massive rock is evaluated at its true depth below the ground: the layering correction has
    // no rule that would place a rock mass under softer layers.
    {16, "MassRock", "Hard Rock", &Compute_PY_Massive_Rock, true, LR::None, false, IC::None, "", "", "", true,
     81, false, false, kSummaryRockStrength | kSummaryRQD, ""},
}};

// A row stands at its own code, so that the enumeration names the row.
constexpr bool Rows_At_Their_Codes() {
  for (int code = 0; code <= kNumberOfSoilModels; ++code) {
    if (kSoilModels[static_cast<std::size_t>(code)].code != code) return false;
  }
  return true;
}
static_assert(Rows_At_Their_Codes());
static_assert(static_cast<int>(Soil_Model_Code::Massive_Rock) == kNumberOfSoilModels);

// Equality of two texts with the shorter padded with blanks, as the model keys are compared.
bool Equal_Blank_Padded(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    const char ca = k < a.size() ? a[k] : ' ';
    const char cb = k < b.size() ? b[k] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace

const Soil_Model* Soil_Model_Of_Code(int code) {
  if (code < 1 || code > kNumberOfSoilModels) return nullptr;
  return &kSoilModels[code];
}

const Soil_Model* Soil_Model_Of_Key(std::string_view key) {
  for (int code = 1; code <= kNumberOfSoilModels; ++code) {
    if (Equal_Blank_Padded(kSoilModels[code].key, key)) return &kSoilModels[code];
  }
  return nullptr;
}

std::string Soil_Model_Name(int code) {
  const Soil_Model* model = Soil_Model_Of_Code(code);
  std::string name(model != nullptr ? model->key : std::string_view{});
  name.resize(10, ' ');
  return name;
}

const Soil_Model& Soil_Model_Of(Soil_Model_Code model) { return kSoilModels[static_cast<std::size_t>(model)]; }

void Write_Soil_Model_Name(Text_Channel& report, int code) {
  // The long names are held blank-padded to 34 characters, so A34 shows them left-aligned.
  const Soil_Model* model = Soil_Model_Of_Code(code);
  std::string name(model != nullptr ? model->long_name : std::string_view{});
  name.resize(34, ' ');
  fmt::put_A(report.open_line(), name, 34);
}

}  // namespace vgo
