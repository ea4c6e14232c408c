#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trivek {

struct TProgram;

// What the learner choice dialog and the teacher command share for the whole run.
struct TChoiceState {
  bool ChoosingGroup = true;  // true: the group pass; false: the name pass
  std::string ChosenGroup;    // at most NameLimit bytes; the name pass's filter
  std::string ChosenName;     // at most NameLimit bytes
  // The lines the dialog shows and, at each position, the group or name the line stands for.
  std::vector<std::string> ChoiceLines;
  std::vector<std::string> ChoiceKeys;
  // In the name pass, the group of the learner on each line as registered: the pass lists the
  // group's every spelling, so the chosen learner is found by its own.
  std::vector<std::string> ChoiceGroups;
};

// Bubble sort of the choice lines together with the scores beside them: by descending score,
// or by ascending byte order. Equal neighbours are never swapped, so ties keep register order.
// Missing scores count as 0. `companions`, when given and as long as the lines, moves along.
void SortChoiceLines(std::vector<std::string>& lines, std::vector<std::uint8_t>& scores,
                     bool byScore, std::vector<std::string>* companions = nullptr);

// --- Registration dialog (TRegForm) ---

// How the registration dialog's closing with OK ends.
enum class TRegOutcome {
  Accepted,      // the learner is current and the menu opened: the dialog closes
  EmptyName,     // the dialog stays open, the focus goes to FioEdit
  EmptyGroup,    // the dialog stays open, the focus goes to GrupEdit
  RegisterFull,  // every id is taken: nobody was added, the user is told, the dialog stays open
};

// The message for RegisterFull (Windows-1251).
std::string RegisterFullMessage();

// TRegForm's closing with OK: checks the two texts and makes the learner current.
TRegOutcome RegFormClose(TProgram& program, std::string_view name, std::string_view group);

// --- Learner choice dialog (TChoiceForm) ---

// What the choice dialog shows besides its lines, which go to ChoiceLines.
struct TChoiceHeading {
  std::string EntLabel;  // Windows-1251
  bool DelBitBtnVisible = false;
};

// The heading with the ShowScore setting: the score column's title follows "Имя".
std::string NamePassHeading(bool showScore);

// Each time the choice dialog becomes active: refills ChoiceLines and ChoiceKeys for the
// current pass and says what the heading and the Delete button show.
TChoiceHeading LoadChoiceLists(TProgram& program);

// The choice dialog's closing: with OK and a selected line (0-based; -1 for none) the line's
// key, cut to NameLimit bytes, goes to ChosenGroup or ChosenName (and in the name pass the
// learner's own group to ChosenGroup). Otherwise nothing changes.
void ChoiceFormClose(TProgram& program, int modalResult, int selectedLine);

// --- Deletion (DelBitBtn and TDelPersForm) ---

// TDelPersForm, as the deletion flow sees it.
class IDelPersView {
 public:
  virtual ~IDelPersView() = default;
  // Shows the dialog modally with its NameLabel and GroupLabel (Windows-1251); returns its
  // result. Closing it with OK runs DelPersFormClose.
  virtual int ShowDelPersForm(const std::string& nameLabel, const std::string& groupLabel) = 0;
};

// GroupLabel's text for a group: " группа " and the group.
std::string DelPersGroupLabel(std::string_view group);

// DelBitBtnClick: asks to delete the learner on the selected line of the name pass, then
// brings the learner current before back (or leaves none, closing Textbook and Control).
// Returns false, doing nothing, without a selected line; true when the choice dialog is to
// close with Cancel.
bool DelBitBtnClick(TProgram& program, int selectedLine, IDelPersView& view);

// TDelPersForm's closing: with OK the current learner's answers and record are removed.
void DelPersFormClose(TProgram& program, int modalResult);

}  // namespace trivek
