/*
 * Runs one day list. It reads today's date from the system clock, parses the arguments, writes the
 * day sheet or the month's CSV, and opens the written file. Any ListFault thrown inside that
 * sequence is caught once, at the end, and turned into a single ownerless box built from the
 * fault's kind and detail. The run then returns 1.
 */
#include "lister/run.h"

#include "daylist/day_rows.h"
#include "daylist/list_fault.h"
#include "daylist/list_output.h"
#include "daylist/month_csv.h"
#include "daylist/sheet_days.h"
#include "daylist/sheet_html.h"
#include "lister/arguments.h"
#include "sys/clock.h"
#include "sys/shell.h"

// Defined outside the anonymous namespace so that other files can name it through run.h.
const char* const list_caption = "VELKOLST";

namespace {

// The status RunLister returns after any fault it catches; success is 0.
constexpr int status_fault = 1;

// What the operator reads: the fault in words, then the file or date it
// concerns on a line of its own.
std::string FaultText(const ListFault& fault) {
  struct Message {
    FaultKind kind;
    const char* text;
  };
  // Maps each fault kind to its text. A kind missing from the table leaves the text empty, so only
  // the newline and the detail would show.
  static constexpr Message messages[] = {
      {FaultKind::bad_arguments, "使いかた: VELKOLST [2026-12-05] または VELKOLST /csv 2026-12"},
      {FaultKind::no_schedule, "日の予定 C:\\KOV0\\FRMDAY.txt がありません。"},
      {FaultKind::schedule_data, "日の予定 C:\\KOV0\\FRMDAY.txt が正しくありません。"},
      {FaultKind::not_in_schedule, "日の予定 C:\\KOV0\\FRMDAY.txt に、この日がありません。"},
      {FaultKind::last_in_schedule,
       "この日は日の予定の最後の日です。予定に次の日を足してください。"},
      {FaultKind::cannot_read, "記録ファイルを読めません。"},
      {FaultKind::cannot_write, "一覧を書けません。Excel などで開いていたら閉じてください。"},
      {FaultKind::cannot_open,
       "一覧を書きましたが、開けません。ファイルをダブルクリックしてください。"},
  };
  std::string text;
  for (const Message& message : messages) {
    if (message.kind == fault.kind)
      text = message.text;
  }
  // The detail goes on a line of its own only when there is one: a bad-arguments fault with detail
  // "/csv x" gives the usage text, a newline, then "/csv x".
  if (!fault.detail.empty())
    text += "\n" + fault.detail;
  return text;
}

// Writes the list the command asks for and returns the path WriteListFile gives back. The file is
// named from the month or date in ISO form plus .csv or .html, and the current month goes to the
// readers along with what is asked.
std::string WriteList(const ListCommand& command, CivilMonth this_month) {
  if (command.kind == ListCommand::Kind::month_csv) {
    const ListRows rows = ReadMonth(command.month, this_month);
    return WriteListFile(IsoMonth(command.month) + ".csv", MonthCsv(rows));
  }
  // The sheet's rows come from the days SheetDays gives for the date, not from the date alone.
  const ListRows rows = ReadDays(SheetDays(command.date), this_month);
  return WriteListFile(IsoDate(command.date) + ".html", SheetHtml(command.date, rows));
}

}  // namespace

int RunLister(const std::vector<std::string>& arguments, Notices& notices) {
  // Read once, so parsing and WriteList both see the same date.
  const sys::Date now = sys::today();
  const CivilDate today{now.year, now.month, now.day};
  try {
    const auto command = ParseArguments(arguments, today);
    if (!command) {
      // Joins the words with single spaces for the fault's detail, so ["a", "b"] gives "a b". This
      // branch is never reached with no arguments, because an empty list always parses.
      std::string given;
      for (const std::string& argument : arguments)
        given += (given.empty() ? "" : " ") + argument;
      throw ListFault{FaultKind::bad_arguments, given};
    }
    const std::string path = WriteList(*command, MonthOf(today));
    // A list that was written but could not be opened is still a fault, and its path becomes the
    // detail.
    if (!sys::open_document(path))
      throw ListFault{FaultKind::cannot_open, path};
    return 0;
  } catch (const ListFault& fault) {
    notices.OwnerlessBox(FaultText(fault), list_caption);
    return status_fault;
  }
}
