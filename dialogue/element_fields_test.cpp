#include "dialogue/element_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/element_set.h"

namespace orbwrite {
namespace {

bool BlanksOnly(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Every answer begins in column 43; every summary value in column 43 too, except Mean
// Motion's in column 44.
TEST(ElementFieldsTest, PromptsAndLabelsAreTheQuestionsPaddedToTheirColumns) {
  for (const ElementField& field : kElementFields) {
    SCOPED_TRACE(field.question);
    ASSERT_FALSE(field.question.empty());
    EXPECT_NE(field.question.back(), ' ');

    const std::string prompt = PromptText(field);
    EXPECT_EQ(prompt.size(), 42u);
    EXPECT_TRUE(prompt.starts_with("Enter " + std::string(field.question))) << prompt;
    EXPECT_TRUE(BlanksOnly(std::string_view(prompt).substr(6 + field.question.size()))) << prompt;

    const bool meanMotion = field.member == ElementMember(&ElementSet::meanMotion);
    const std::string label = SummaryLabel(field);
    EXPECT_EQ(label.size(), meanMotion ? 43u : 42u);
    EXPECT_TRUE(label.starts_with(field.question)) << label;
    EXPECT_TRUE(BlanksOnly(std::string_view(label).substr(field.question.size()))) << label;
  }
}

// Each row is found by its own short name, whole and as written; nothing else finds one.
TEST(ElementFieldsTest, AShortNameFindsItsOwnRowOnly) {
  for (const ElementField& field : kElementFields) EXPECT_EQ(FieldNamed(field.shortName), &field) << field.shortName;
  EXPECT_EQ(FieldNamed("arg-perigee"), &kElementFields[8]);
  EXPECT_EQ(FieldNamed("bstar"), &kElementFields[14]);
  for (const char* other : {"", "Epoch", "epo", "epoch ", "Epoch Time", "arg_perigee", "epoch=1"}) {
    EXPECT_EQ(FieldNamed(other), nullptr) << other;
  }
}

}  // namespace
}  // namespace orbwrite
