/* Ids and texts shared by the resource script (velkorin.rc) and the program's
   resource table (resource_table.cpp), so that both desktops show the same
   menu, accelerators, about box and messages. Plain C preprocessor
   definitions: the resource compiler reads this file too. */
#ifndef VELKORIN_RESOURCE_DEFS_H
#define VELKORIN_RESOURCE_DEFS_H

#define APP_NAME "Velkorin.neexe"

#define IDM_MAIN 100
#define IDA_MAIN 100
#define IDI_LARGE 1
#define IDI_SMALL 355
#define IDD_ABOUT 22000
#define IDS_ABOUT_HINT 2008

#define CM_EXIT 24310
#define CM_ABOUT 2009
#define CM_EDIT_UNDO 24321
#define CM_EDIT_CUT 24322
#define CM_EDIT_COPY 24323
#define CM_EDIT_PASTE 24324
#define CM_EDIT_DELETE 24325
#define CM_EDIT_CLEAR 24326
#define CM_F3 24353

/* Messages of the windowing layer, in the string table. */
#define IDS_WINDOW_CREATE_FAILED 30001
#define IDS_OUT_OF_MEMORY 30002
#define IDS_UNHANDLED_EXCEPTION 30003
#define IDS_MENU_LOAD_FAILED 30004
#define IDS_GDI_CREATE_FAILED 30005
#define IDS_DIALOG_CREATE_FAILED 30006
#define IDS_RESOURCE_NOT_FOUND 30007

#define TEXT_WINDOW_CREATE_FAILED "ｳｨﾝﾄﾞｳ %s の作成に失敗"
#define TEXT_OUT_OF_MEMORY "ﾒﾓﾘ不足"
#define TEXT_UNHANDLED_EXCEPTION "未処理の例外"
#define TEXT_MENU_LOAD_FAILED "ﾒﾆｭｰ %d の読み込みに失敗"
#define TEXT_GDI_CREATE_FAILED "GDI ｵﾌﾞｼﾞｪｸﾄの作成に失敗"
#define TEXT_DIALOG_CREATE_FAILED "ﾀﾞｲｱﾛｸﾞ %d の作成に失敗"
#define TEXT_RESOURCE_NOT_FOUND "ﾘｿｰｽ %d が見つかりません"

#define TEXT_MENU_FILE "ﾌｧｲﾙ(&F)"
#define TEXT_MENU_EXIT "終了(&X)\tAlt+F4"
#define TEXT_MENU_HELP "ﾍﾙﾌﾟ(&H)"
#define TEXT_MENU_ABOUT "ﾊﾞｰｼﾞｮﾝ情報(&A)..."
#define TEXT_ABOUT_HINT "ﾌﾟﾛｸﾞﾗﾑについての情報"

/* Virtual keys of the accelerator table. */
#define KEY_BACK 0x08
#define KEY_INSERT 0x2D
#define KEY_DELETE 0x2E
#define KEY_F3 0x72

/* The about box, in dialog units. */
#define ABOUT_CAPTION "ABOUT velkorIN.exe"
#define ABOUT_FONT_FACE "ＭＳ Ｐゴシック"
#define ABOUT_FONT_SIZE 12
#define ABOUT_TEXT "VELKORIN.exe  Version 1.01s\nVELKORIN for Windows"
#define ABOUT_OK "OK"

#define VERSION_FILE "1.00412"
#define VERSION_PRODUCT "1.0"

#endif
