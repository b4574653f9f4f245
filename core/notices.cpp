/*
 * Phrases the fixed error and stop notices through whatever Notices is passed in.
 */
#include "core/notices.h"

#include <string>

void NamedErrorBox(Notices& notices, std::string_view caption) {
  notices.OwnerlessBox("ERROR", caption);
}

void NumberedErrorBox(Notices& notices, int site) {
  notices.Box("ERROR", std::to_string(site));
}

void NoticeOrStop(Notices& notices, int mode) {
  // Stop does not return, so the box below is shown only for mode 1.
  if (mode != 1)
    notices.Stop();
  notices.OwnerlessBox("必ず ＴＸＴを 読んでから使用してください,削除が必要な場合があります ",
                       "終了出来ません ");
}
