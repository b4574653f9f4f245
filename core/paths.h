#pragma once
// Every fixed path on drive C.

namespace paths {

inline constexpr const char* control_dir = "C:\\KOV0";
inline constexpr const char* install_marker = "C:\\KOV0\\INSTMIRR.DEZ";
inline constexpr const char* day_schedule = "C:\\KOV0\\FRMDAY.txt";
inline constexpr const char* exit_password = "C:\\KOV0\\MIRPASW.txt";
inline constexpr const char* edit_option = "C:\\KOV0\\MIREOP.txt";
inline constexpr const char* month_archive = "C:\\KOV0\\MIRMONTH.txt";
inline constexpr const char* top_list = "C:\\KOV0\\TOP.txt";
inline constexpr const char* slot_log = "C:\\KOV0\\XXX3.DEZ";
inline constexpr const char* backup_list = "C:\\KOV0\\XXX4.DEZ";
// The date whose registrations each slot file holds, and where it is written
// before it takes the place of the old one.
inline constexpr const char* slot_dates = "C:\\KOV0\\XXX5.DEZ";
inline constexpr const char* slot_dates_temporary = "C:\\KOV0\\XXX5.TMP";
inline constexpr const char* slot_dir = "C:\\KOV";
inline constexpr const char* backup_dir = "C:\\KOV2";
// The month-end archive: a folder a month, "C:\KOVARC\2026-11", holding KOV
// and KOV2.
inline constexpr const char* archive_dir = "C:\\KOVARC";

// An older installation and the names its data is saved under.
inline constexpr const char* old_marker = "C:\\instmirr.dez";
inline constexpr const char* old_marker_saved = "C:\\instmirrvs.dez";
inline constexpr const char* old_schedule = "C:\\FRMDAY.txt";
inline constexpr const char* old_schedule_saved = "C:\\FRMDAYVS.txt";
inline constexpr const char* slot_dir_saved = "C:\\KOVVS";
inline constexpr const char* backup_dir_saved = "C:\\KOV2VS";

// The day list's pages and CSVs (VELKOLST.exe writes nothing else).
inline constexpr const char* list_dir = "C:\\KOV0\\LIST";

}  // namespace paths
