#pragma once
// Window, show and box flags, with the values Windows gives them, so that the
// windowing layer and the program can name them without a platform header.

namespace ui {

// Window styles.
constexpr unsigned ws_overlapped = 0x00000000;
constexpr unsigned ws_popup = 0x80000000;
constexpr unsigned ws_child = 0x40000000;
constexpr unsigned ws_visible = 0x10000000;
constexpr unsigned ws_clip_children = 0x02000000;
constexpr unsigned ws_caption = 0x00C00000;
constexpr unsigned ws_border = 0x00800000;
constexpr unsigned ws_sysmenu = 0x00080000;
constexpr unsigned ws_thickframe = 0x00040000;
constexpr unsigned ws_group = 0x00020000;
constexpr unsigned ws_tabstop = 0x00010000;
constexpr unsigned ws_minimizebox = 0x00020000;
constexpr unsigned ws_maximizebox = 0x00010000;
constexpr unsigned ws_overlappedwindow =
    ws_overlapped | ws_caption | ws_sysmenu | ws_thickframe | ws_minimizebox | ws_maximizebox;
constexpr unsigned ws_ex_acceptfiles = 0x00000010;

// Control styles.
constexpr unsigned bs_pushbutton = 0x0;
constexpr unsigned bs_defpushbutton = 0x1;
constexpr unsigned bs_autocheckbox = 0x3;
constexpr unsigned ss_left = 0x0;
constexpr unsigned es_left = 0x0;
constexpr unsigned es_autohscroll = 0x80;

// Show commands.
constexpr int sw_hide = 0;
constexpr int sw_shownormal = 1;
constexpr int sw_showmaximized = 3;
constexpr int sw_show = 5;

// Message box flags and answers.
constexpr unsigned mb_ok = 0x0;
constexpr unsigned mb_yesno = 0x4;
constexpr unsigned mb_iconexclamation = 0x30;
constexpr unsigned mb_taskmodal = 0x2000;
constexpr unsigned mb_setforeground = 0x10000;
constexpr int id_ok = 1;
constexpr int id_yes = 6;
constexpr int id_no = 7;

// Virtual keys the program names.
constexpr unsigned vk_back = 0x08;
constexpr unsigned vk_insert = 0x2D;
constexpr unsigned vk_delete = 0x2E;
constexpr unsigned vk_f3 = 0x72;
constexpr unsigned vk_f5 = 0x74;

}  // namespace ui
