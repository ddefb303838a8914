#pragma once
// Everything the screens of kesu use: windows, text blocks, menus, messages,
// the line editor, the title page and the printer channel.
#include "kesu/screen/editor.h"
#include "kesu/screen/menus.h"
#include "kesu/screen/messages.h"
#include "kesu/screen/printer.h"
#include "kesu/screen/textblocks.h"
#include "kesu/screen/title.h"
#include "kesu/screen/windows.h"
