#pragma once
// The settings window's own texts, in the menu's language. The rows take
// their captions from the menu's tables (MenuCaptions.h).
#include <string_view>

#include "app/MenuCaptions.h"

namespace rondu::app {

struct WindowCaptions {
    std::string_view title;
    std::string_view preview, import, remove, openFolder;  // the scheme's buttons
    std::string_view reset;                                // the hotkey's
    std::string_view add;                                  // the quiet programs' (and remove)
    // The output device's first entry, and what comes before the id of a
    // chosen device that is not there now (unplugged), so that a long id cut
    // short in the box still says it.
    std::string_view systemDefault, notConnected;
    std::string_view cancel;                               // a running import's
    std::string_view pickPack;                             // the file picker's title
    std::string_view removeQuestion;                       // the scheme's name follows
    // Lines under the rows.
    std::string_view hotkeyNeedsModifier, notAHotkey;
    std::string_view currentNotRemoved, bundledNotRemoved, notTrashed;
    std::string_view importing, imported, importCancelled, toolNotStarted;
    // A quiet program added by a name that no program with a window has now.
    std::string_view notAWindowProgram;
};

inline constexpr WindowCaptions kChineseWindowCaptions{
    .title = "Rondu 设置",
    .preview = "试听",
    .import = "导入…",
    .remove = "删除",
    .openFolder = "打开文件夹",
    .reset = "重置",
    .add = "添加",
    .systemDefault = "系统默认",
    .notConnected = "未连接：",
    .cancel = "取消",
    .pickPack = "选择声音包 (.zip 或 config.json)",
    .removeQuestion = "把这个声音方案移到回收站吗？ ",
    .hotkeyNeedsModifier = "热键需要 Ctrl、Shift 或 Alt：",
    .notAHotkey = "不能用作热键：",
    .currentNotRemoved = "正在使用的方案不能删除：",
    .bundledNotRemoved = "自带的方案不能删除：",
    .notTrashed = "无法移到回收站：",
    .importing = "正在导入：",
    .imported = "已导入：",
    .importCancelled = "导入已取消",
    .toolNotStarted = "无法启动 rondu-scheme：",
    .notAWindowProgram = "已添加，但现在没有这个名字的程序开着窗口：",
};

inline constexpr WindowCaptions kEnglishWindowCaptions{
    .title = "Rondu Settings",
    .preview = "Preview",
    .import = "Import…",
    .remove = "Remove",
    .openFolder = "Open folder",
    .reset = "Reset",
    .add = "Add",
    .systemDefault = "System default",
    .notConnected = "Not connected: ",
    .cancel = "Cancel",
    .pickPack = "Choose a sound pack (.zip or config.json)",
    .removeQuestion = "Move this scheme to the trash? ",
    .hotkeyNeedsModifier = "A hotkey needs Ctrl, Shift or Alt: ",
    .notAHotkey = "Not a hotkey: ",
    .currentNotRemoved = "The scheme in use cannot be removed: ",
    .bundledNotRemoved = "A scheme that comes with Rondu cannot be removed: ",
    .notTrashed = "Could not move to the trash: ",
    .importing = "Importing: ",
    .imported = "Imported: ",
    .importCancelled = "Import cancelled",
    .toolNotStarted = "Could not start rondu-scheme: ",
    .notAWindowProgram = "Added, though no program with a window has this name now: ",
};

inline const WindowCaptions& windowCaptionsIn(Language language) {
    return language == Language::English ? kEnglishWindowCaptions : kChineseWindowCaptions;
}

}  // namespace rondu::app
