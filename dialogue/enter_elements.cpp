#include "dialogue/enter_elements.h"

#include "conversions/narrowing.h"
#include "conversions/parse_number.h"
#include "dialogue/exp_notation.h"
#include "dialogue/norad_answer.h"
#include "dialogue/text_field.h"

namespace orbwrite {

namespace {

constexpr const char* kInstructions[] = {
    "Enter 2-LINE ELEMENTS",
    "",
    "Enter the required data as prompted. Most essential data is",
    "so-called Keplerian Orbital Data available to amateur radio",
    "enthusiasts. Other data may be inserted if available or may",
    "be omitted if not. Accuracy may be affected, see documentation.",
    "",
};

double ReadNumber(Console& console, std::string_view prompt) {
  return ParseNumber(ReadAnswer(console, prompt));
}

}  // namespace

// Every prompt is 42 characters, so that all answers begin in the same column. Each
// answer is converted and stored before the next prompt is shown: a fatal error in a
// conversion ends the run right after the answer that caused it.
void EnterElements(Console& console, std::int16_t& setsEntered, ElementSet& elements) {
  if (setsEntered <= 0) {
    for (const char* line : kInstructions) ShowLine(console, line);
  }
  StoreTextField(elements.satelliteName,
                 ReadAnswer(console, "Enter Satellite Name (15 chars max):      "));
  elements.noradNumber = ParseNoradAnswer(ReadAnswer(console, "Enter NORAD Number (NNNNN):               "));
  StoreTextField(elements.iauDesignation,
                 ReadAnswer(console, "Enter IAU Designation (8 chars max):      "));
  elements.epochTime = ReadNumber(console, "Enter Epoch Time (YYDDD.TTTTTTTT):        ");
  elements.elementSetNumber =
      RoundToInt16(ReadNumber(console, "Enter Element Set Number (NNN):           "));
  elements.inclination = ReadNumber(console, "Enter Inclination (DDD.DDDD):             ");
  elements.raAscendNode = ReadNumber(console, "Enter RA of Ascend Node (DDD.DDDD):       ");
  elements.eccentricity = ReadNumber(console, "Enter Eccentricity (.NNNNNNN):            ");
  elements.argOfPerigee = ReadNumber(console, "Enter Arg of Perigee (DDD.DDDD):          ");
  elements.meanAnomaly = ReadNumber(console, "Enter Mean Anomaly (DDD.DDDD):            ");
  elements.meanMotion = ReadNumber(console, "Enter Mean Motion (NN.NNNNNNNN):          ");
  // The record holds the revolution number in 32 bits.
  elements.epochRev = RoundToInt32(ReadNumber(console, "Enter Epoch Rev/Orbit (NNN):              "));
  elements.ndot2 = ReadNumber(console, "Enter NDOT2 Drag/Decay (.NNNNNNNN):       ");
  elements.nddot6 =
      RoundToSingle(ParseSignedExpField(ReadAnswer(console, "Enter NDDOT6 Drag (NNNNN-N):              ")));
  elements.bstar =
      RoundToSingle(ParseSignedExpField(ReadAnswer(console, "Enter BSTAR (NNNNN-N):                    ")));
}

}  // namespace orbwrite
