#pragma once

#include <optional>

namespace orbwrite {

// An orbit given by its heights, as a launch's press kit gives it, and the set's
// eccentricity and mean motion that stand for it. A set's mean motion is Kozai's,
// which SGP4 turns into its own (Brouwer's) mean motion and semi-major axis a''
// under J2 before it predicts anything; the shape of heights is the one whose a'' is
// the heights' semi-major axis, so that SGP4 reading the set sees the orbit typed:
//   a = Re + (hp + ha) / 2,  e = (ha - hp) / (2a).
// The constants are WGS-72's, which SGP4 reads sets with. The arithmetic is double,
// + - * / and sqrt alone (the same bits on every platform's library).

inline constexpr double kEarthRadiusKm = 6378.135;

// Heights above kEarthRadiusKm, in km.
struct OrbitHeights {
  double perigeeKm = 0;
  double apogeeKm = 0;
};

// A set's eccentricity and its (Kozai) mean motion in revolutions per day.
struct OrbitShape {
  double eccentricity = 0;
  double meanMotion = 0;
};

// Heights that give no orbit: the perigee below the surface (under 0 km), the perigee
// above the apogee, or a height that is no finite number (kNoOrbit).
enum class HeightsFault { kNone, kPerigeeBelowSurface, kPerigeeAboveApogee, kNoOrbit };

HeightsFault FaultOfHeights(const OrbitHeights& heights);

// The set's shape for heights without a fault (FaultOfHeights) at an inclination in
// degrees.
//   {500, 500}, 97.3 -> eccentricity 0, mean motion 15.20928... (sqrt(mu / a^3) would
//   give 15.21938)
OrbitShape ShapeOfHeights(const OrbitHeights& heights, double inclinationDegrees);

// The heights a set's shape stands for, the same model backwards; none for an
// eccentricity outside [0, 1) or a mean motion that is not above 0.
std::optional<OrbitHeights> HeightsOfShape(const OrbitShape& shape, double inclinationDegrees);

}  // namespace orbwrite
