// Identifiers shared by the resource script, the window and its test driver.
#pragma once

#define DAYLIT_MAIN_MENU L"MainMenu1"
#define IDM_HINTS1 201
#define IDM_EXIT1 202
