#include "elements/orbit_heights.h"

#include <cmath>

namespace orbwrite {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kJ2 = 0.001082616;
constexpr double kMuKm3PerS2 = 398600.8;
constexpr double kMinutesPerDay = 1440.0;

// SGP4's xke: the square root of mu in Earth radii cubed per minute squared.
double Xke() {
  return 60.0 / std::sqrt(kEarthRadiusKm * kEarthRadiusKm * kEarthRadiusKm / kMuKm3PerS2);
}

// The cube root of x > 0 by Newton's iteration, from a start within a factor of two
// (the binary exponent divided by three): frexp and ldexp are exact, so the root is
// the same on every platform, as a library's cbrt or pow need not be.
double CubeRoot(double x) {
  int exponent = 0;
  const double mantissa = std::frexp(x, &exponent);   // x = mantissa * 2^exponent
  int third = exponent / 3;
  int rest = exponent - 3 * third;
  if (rest < 0) {
    rest += 3;
    --third;
  }
  // x = (mantissa * 2^rest) * 2^(3 * third), the first factor in [0.5, 4).
  double y = std::ldexp(1.0, third);
  const double scaled = std::ldexp(mantissa, rest);
  y *= 0.5 + scaled / 3.0;   // within a few percent of the root of `scaled` in [0.5, 4)
  for (int step = 0; step < 60; ++step) {
    const double next = (2.0 * y + x / (y * y)) / 3.0;
    if (next == y) break;
    y = next;
  }
  return y;
}

// Taylor series of cos and sin for |x| <= pi/4, where 12 terms are past double's
// precision.
double CosSeries(double x) {
  const double x2 = x * x;
  double sum = 1.0;
  for (int k = 24; k >= 2; k -= 2) sum = 1.0 - x2 / (k * (k - 1)) * sum;
  return sum;
}

double SinSeries(double x) {
  const double x2 = x * x;
  double sum = 1.0;
  for (int k = 25; k >= 3; k -= 2) sum = 1.0 - x2 / (k * (k - 1)) * sum;
  return x * sum;
}

// cos of an angle in degrees, folded into [0, 45] degrees first.
double CosDegrees(double degrees) {
  double r = degrees - 360.0 * std::floor(degrees / 360.0);   // [0, 360]
  if (r > 180.0) r = 360.0 - r;
  double sign = 1.0;
  if (r > 90.0) {
    r = 180.0 - r;
    sign = -1.0;
  }
  if (r > 45.0) return sign * SinSeries((90.0 - r) * kPi / 180.0);
  return sign * CosSeries(r * kPi / 180.0);
}

// SGP4's d1 = 0.75 J2 (3 cos^2 i - 1) / (1 - e^2)^1.5, in Earth radii squared.
double D1(double eccentricity, double inclinationDegrees) {
  const double cosine = CosDegrees(inclinationDegrees);
  const double beta2 = 1.0 - eccentricity * eccentricity;
  return 0.75 * kJ2 * (3.0 * cosine * cosine - 1.0) / (beta2 * std::sqrt(beta2));
}

// SGP4's a0 from a1 = (xke / n)^(2/3).
double A0(double a1, double d1) {
  const double delta = d1 / (a1 * a1);
  return a1 * (1.0 - delta / 3.0 - delta * delta - 134.0 * delta * delta * delta / 81.0);
}

// (1 + x)^(2/3) for small x.
double TwoThirdsPowerOfOnePlus(double x) {
  const double onePlus = 1.0 + x;
  return CubeRoot(onePlus * onePlus);
}

double RevolutionsPerDay(double radiansPerMinute) { return radiansPerMinute * kMinutesPerDay / (2.0 * kPi); }

double RadiansPerMinute(double revolutionsPerDay) { return revolutionsPerDay * 2.0 * kPi / kMinutesPerDay; }

}  // namespace

HeightsFault FaultOfHeights(const OrbitHeights& heights) {
  if (!std::isfinite(heights.perigeeKm) || !std::isfinite(heights.apogeeKm)) return HeightsFault::kNoOrbit;
  if (heights.perigeeKm < 0.0) return HeightsFault::kPerigeeBelowSurface;
  if (heights.perigeeKm > heights.apogeeKm) return HeightsFault::kPerigeeAboveApogee;
  return HeightsFault::kNone;
}

OrbitShape ShapeOfHeights(const OrbitHeights& heights, double inclinationDegrees) {
  const double aKm = kEarthRadiusKm + (heights.perigeeKm + heights.apogeeKm) / 2.0;
  const double eccentricity = (heights.apogeeKm - heights.perigeeKm) / (2.0 * aKm);
  const double wanted = aKm / kEarthRadiusKm;   // SGP4's a'', in Earth radii
  const double d1 = D1(eccentricity, inclinationDegrees);
  // a'' = a1 (1 + d1 / a0^2)^(2/3), with a0 a function of a1: solved for a1 by fixed
  // point, which converges as fast as d1 / a^2 (about 1e-3) is small.
  double a1 = wanted;
  for (int step = 0; step < 100; ++step) {
    const double a0 = A0(a1, d1);
    const double next = wanted / TwoThirdsPowerOfOnePlus(d1 / (a0 * a0));
    if (next == a1) break;
    a1 = next;
  }
  const double n = Xke() / (a1 * std::sqrt(a1));   // from a1 = (xke / n)^(2/3)
  return {eccentricity, RevolutionsPerDay(n)};
}

std::optional<OrbitHeights> HeightsOfShape(const OrbitShape& shape, double inclinationDegrees) {
  if (!(shape.eccentricity >= 0.0 && shape.eccentricity < 1.0) || !(shape.meanMotion > 0.0) ||
      !std::isfinite(shape.meanMotion)) {
    return std::nullopt;
  }
  const double n = RadiansPerMinute(shape.meanMotion);
  const double ratio = Xke() / n;
  const double a1 = CubeRoot(ratio * ratio);
  const double d1 = D1(shape.eccentricity, inclinationDegrees);
  const double a0 = A0(a1, d1);
  const double nBrouwer = n / (1.0 + d1 / (a0 * a0));
  const double brouwerRatio = Xke() / nBrouwer;
  const double a = CubeRoot(brouwerRatio * brouwerRatio);
  return OrbitHeights{kEarthRadiusKm * (a * (1.0 - shape.eccentricity) - 1.0),
                      kEarthRadiusKm * (a * (1.0 + shape.eccentricity) - 1.0)};
}

}  // namespace orbwrite
