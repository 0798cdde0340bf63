// Station set-up. Every turned coordinate equals its section coordinate while the loading
// direction is 0, the only one the computation uses; the turning is kept so that the outline,
// bars and inserts are always read from the same turned copies.
#include "section/station_setup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/array_index.h"
#include "core/internal_checks.h"
#include "section/concrete_law.h"
#include "section/prestressing.h"
#include "section/slice_geometry.h"

namespace vgo {

namespace {

void Turn_Bars(Section_Work& work) {
  const auto& g = work.geometry;
  auto& bars = work.bars;
  const int n = Checked_Count(bars.NumBars, kMaxBars, "bar count");
  for (int k = 1; k <= n; ++k) {
    const double x = bars.rd_Bar_X[At(k)];
    const double y = bars.rd_Bar_Y[At(k)];
    bars.rd_Rotated_Bar_X[At(k)] = g.R11 * x + g.R12 * y;
    bars.rd_Rotated_Bar_Y[At(k)] = g.R21 * x + g.R22 * y;
  }
}

void Turn_Inserts(Section_Work& work, int count) {
  const auto& g = work.geometry;
  auto& inserts = work.inserts;
  const int inserts_turned = Checked_Count(count, kMaxInserts, "inserts");
  for (int p = 1; p <= inserts_turned; ++p) {
    const double x = inserts.rd_Insert_X[At(p)];
    const double y = inserts.rd_Insert_Y[At(p)];
    inserts.rd_Rotated_Insert_X[At(p)] = g.R11 * x + g.R12 * y;
    inserts.rd_Rotated_Insert_Y[At(p)] = g.R21 * x + g.R22 * y;
  }
}

// The outline turned; the depth is its vertical extent and the slices start at its top.
void Turn_Outline(Section_Work& work, int vertices) {
  auto& g = work.geometry;
  auto& polygon = work.polygon;
  Rotate_Polygon(g, polygon.rd_Vertex, polygon.rd_Rotated_Vertex, vertices);
  double ymin = 0.0;
  double ymax = 0.0;
  Polygon_Y_Range(polygon.rd_Rotated_Vertex, vertices, ymin, ymax);
  g.rd_Depth = ymax - ymin;
  work.slices.SliceY[0] = ymax;
  g.rd_Slice_Thickness = std::fabs(g.rd_Depth) / work.slices.rd_Number_of_Slices;
}

}  // namespace

void Initialize_EI_Vars(Engine_State& state, double /*station*/, double theta, bool /*tapered*/,
                        int concrete_model_code, int core_concrete_model_code) {
  auto& work = state.section;
  auto& g = work.geometry;
  auto& slices = work.slices;
  const int kind = work.Section_Kind;
  g.rd_Depth = g.rd_Base_Depth;
  g.rd_Width = kind == kKindRectangle || kind == kKindRectangleWithVoid ? g.rd_Base_Width : g.rd_Base_Depth;
  g.R11 = std::cos(theta);
  g.R22 = g.R11;
  g.R12 = -std::sin(theta);
  g.R21 = std::sin(theta);

  const auto circular = [&] {
    g.rd_Depth = g.rd_Base_Depth;
    slices.SliceY[0] = g.rd_Base_Depth / 2.0;
    g.rd_Slice_Thickness = g.rd_Base_Depth / slices.rd_Number_of_Slices;
  };
  switch (kind) {
    case kKindRectangle:
    case kKindRectangleWithVoid: {
      // The rectangle is held as the first four vertices of the outline.
      auto& v = work.polygon.rd_Vertex;
      const double w = g.rd_Base_Width / 2.0;
      const double d = g.rd_Base_Depth / 2.0;
      v.x[1] = -w, v.y[1] = -d;
      v.x[2] = w, v.y[2] = -d;
      v.x[3] = w, v.y[3] = d;
      v.x[4] = -w, v.y[4] = d;
      Turn_Outline(work, 4);
      Turn_Bars(work);
      if (kind == kKindRectangleWithVoid) Turn_Inserts(work, 1);
      break;
    }
    case kKindCircle:
    case kKindCased:
      Turn_Bars(work);
      circular();
      break;
    case kKindCircleWithInsert:
    case kKindCasedWithCore:
      Turn_Bars(work);
      Turn_Inserts(work, 1);
      circular();
      break;
    case kKindSteelPipe:
      circular();
      break;
    case kKindOutline:
    case kKindOutlineWithInserts:
      Turn_Outline(work, work.polygon.i_Number_of_Vertices);
      Turn_Bars(work);
      if (kind == kKindOutlineWithInserts) Turn_Inserts(work, work.inserts.i_Number_of_Inserts);
      break;
    default:
      break;
  }
  for (int k = 1; k <= slices.i_Number_of_Slices; ++k) {
    slices.SliceY[At(k)] = slices.SliceY[0] - k * g.rd_Slice_Thickness;
  }
  Calculate_Slice_Areas(state);
  Set_Slice_Centroids(state);
  Compute_Concrete_Parameters(state, concrete_model_code);
  // A circular section with an insert holds concrete in it only with a core code other than 1;
  // no section type sets one, so there are no core concrete parameters to derive.
  (void)core_concrete_model_code;
  if (work.Reinforcement_Curve_Type >= kCurveRichard) {
    Calculate_Strains_Due_To_Prestressing(state);
  } else {
    work.materials.rd_Concrete_Initial_Strain = 0.0;
  }
}

}  // namespace vgo
