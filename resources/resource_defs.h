/* Ids and texts shared by the resource script (velkorin.rc) and the program's
   resource table (resource_table.cpp), so that both desktops show the same
   menu, accelerators and about box. Plain C preprocessor definitions: the
   resource compiler reads this file too. */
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
