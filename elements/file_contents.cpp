/*
 * Tells from a file's bytes whether they hold orbit records, element sets, or sets among other
 * text, and hands over what it reads on the way. The first bytes choose the reader; those that
 * begin as JSON or XML may get a second try as sets. FileContentsReader holds pieces until the
 * form is known, then streams sets to its set readers or keeps records whole for ReadFileContents.
 * Takers can be called before the outcome is known, so what they received counts only once the
 * contents are returned.
 */
#include "elements/file_contents.h"

#include <utility>

namespace orbwrite {

namespace {

void Hand(const std::function<void(const SetInFile&)>& take, const SetInFile& set) {
  if (take) take(set);
}

// The sets of a file read both ways: alone when the set file reader took every line,
// else among text when they hold a set, else the set file reader's refusal.
FileContents SetsRead(std::string refusal, std::size_t setsAmongText, std::size_t textLines) {
  if (refusal.empty()) return {FileHolds::kSets, OmmForm::kNone, {}, 0};
  if (setsAmongText == 0) return {FileHolds::kSets, OmmForm::kNone, std::move(refusal), 0};
  return {FileHolds::kSetsAmongText, OmmForm::kNone, {}, textLines};
}

// Whole bytes are read among text only once the set file reader has refused them.
FileContents ReadSets(std::string_view bytes, std::string_view fileName, const ContentsTakers& takers) {
  SetFileReader alone(fileName, [&takers](const SetInFile& set) { Hand(takers.set, set); });
  alone.Read(bytes);
  std::string refusal = alone.End();
  if (refusal.empty()) return SetsRead({}, 0, 0);
  std::size_t sets = 0;
  SetFileReader amongText(
      fileName,
      [&](const SetInFile& set) {
        ++sets;
        Hand(takers.setAmongText, set);
      },
      TextBetweenSets::kSkipped);
  amongText.Read(bytes);
  // This reading's own refusal is dropped: the count says whether it found a set, and if it found
  // none, the first reader's refusal is reported.
  amongText.End();
  return SetsRead(std::move(refusal), sets, amongText.TextLinesSkipped());
}

bool MayBeSets(OmmForm form) { return form == OmmForm::kJson || form == OmmForm::kXml; }

}  // namespace

FileContents ReadFileContents(std::string_view bytes, std::string_view fileName, const ContentsTakers& takers) {
  const OmmForm form = *OmmFormOfStart(bytes, true);
  if (form == OmmForm::kNone) {
    if (!takers.set && !takers.setAmongText) return {};
    return ReadSets(bytes, fileName, takers);
  }
  std::size_t records = 0;
  FileContents contents{FileHolds::kRecords, form, {}, 0};
  contents.refusal = ReadOmmFile(bytes, form, fileName, [&](const OmmRecord& record) {
    ++records;
    if (takers.record) takers.record(record);
  });
  if (!MayBeSets(form) || (contents.refusal.empty() && records > 0)) return contents;
  // Not such a message, or one without records: perhaps sets whose first title
  // begins with the same byte.
  FileContents sets = ReadSets(bytes, fileName, takers);
  // A refusal here means that neither reading found a set, so the records' result stands, even an
  // empty one: "[]" stays a file of records without a refusal.
  if (sets.holds == FileHolds::kSets && !sets.refusal.empty()) return contents;
  return sets;
}

// The callbacks keep `takers` by reference, and the second keeps `this`, so the takers must
// outlive this object and it must stay where it was built.
FileContentsReader::SetReadings::SetReadings(std::string_view fileName, const ContentsTakers& takers,
                                             TextReading textReading)
    : alone_(fileName, [&takers](const SetInFile& set) { Hand(takers.set, set); }),
      amongText_(
          fileName,
          [this, &takers](const SetInFile& set) {
            ++setsAmongText_;
            Hand(takers.setAmongText, set);
          },
          TextBetweenSets::kSkipped),
      textReading_(textReading) {}

void FileContentsReader::SetReadings::Read(std::string_view piece) {
  // Once the first reader has returned false it gets no more pieces; End still asks it for its
  // refusal.
  if (aloneReads_) aloneReads_ = alone_.Read(piece);
  if (textReading_ == TextReading::kBeside) amongText_.Read(piece);
}

FileContents FileContentsReader::SetReadings::End() {
  std::string refusal = alone_.End();
  if (textReading_ == TextReading::kLater) {
    // Must come before the move below, after which `refusal` can no longer be relied on.
    amongTextLeft_ = !refusal.empty();
    return SetsRead(std::move(refusal), 0, 0);
  }
  amongText_.End();
  return SetsRead(std::move(refusal), setsAmongText_, amongText_.TextLinesSkipped());
}

FileContentsReader::FileContentsReader(std::string_view fileName, const ContentsTakers& takers,
                                       TextReading textReading)
    : fileName_(fileName), takers_(takers), sets_(fileName, takers, textReading) {}

void FileContentsReader::Read(std::string_view piece) {
  // An unset form_ does not equal kNone, so pieces are held until the form is decided.
  if (form_ == OmmForm::kNone) return sets_.Read(piece);
  held_.append(piece);
  if (form_) return;
  form_ = OmmFormOfStart(held_, false);
  if (form_ != OmmForm::kNone) return;
  // The held bytes go first, so that the set readers see the file from its start. The swap then
  // frees the buffer, which later pieces bypass.
  sets_.Read(held_);
  std::string().swap(held_);
}

FileContents FileContentsReader::End() {
  if (!form_) {
    form_ = OmmFormOfStart(held_, true);
    if (form_ == OmmForm::kNone) sets_.Read(held_);
  }
  // No byte has reached sets_ on this path, so AmongTextLeft stays false even under kLater:
  // ReadFileContents tries the held bytes as sets itself.
  if (form_ != OmmForm::kNone) return ReadFileContents(held_, fileName_, takers_);
  return sets_.End();
}

}  // namespace orbwrite
