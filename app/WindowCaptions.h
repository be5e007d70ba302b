#pragma once
// The settings window's own texts, in the menu's language. The rows take
// their captions from the menu's tables (MenuCaptions.h).
#include <string_view>

#include "app/MenuCaptions.h"

namespace rondu::app {

struct WindowCaptions {
    std::string_view title;
    std::string_view preview, import, removeScheme, openFolder;  // the scheme's buttons
    std::string_view reset;                                      // the hotkey's
    std::string_view add, removeProgram;                         // the quiet programs'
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
    // The pages the rows stand on.
    std::string_view schemesPage, soundPage, quietPage, generalPage;
    // What each row does, shown as its tooltip.
    std::string_view schemeTip, instantTip, volumeTip, varyTip, deviceTip, stereoTip, autostartTip,
        quietFullscreenTip, mouseTip, quietInTip, quietCallsTip, hotkeyTip, languageTip, showStateTip;
    // What each button does.
    std::string_view previewTip, importTip, openFolderTip, addTip, resetTip;
    // Shown in an empty field.
    std::string_view hotkeyPlaceholder, quietInPlaceholder;
    // Remove's tooltips: what it does, and why it cannot now.
    std::string_view removeSchemeTip, removeProgramTip, currentNotRemovedTip, bundledNotRemovedTip;
    // An import that found a scheme of its name: the question (the name
    // follows), and the line when the answer was No.
    std::string_view replaceQuestion, notReplaced;
    // Why the tool refused a pack, by its reason; the pack follows.
    std::string_view notAPack, badAudio, tooLarge, badPack, soundFolderRefused;
    // Mouse sounds on, and the current scheme has none (its name follows).
    std::string_view noMouseSounds;
};

inline constexpr WindowCaptions kChineseWindowCaptions{
    .title = "Rondu 设置",
    .preview = "试听",
    .import = "导入…",
    .removeScheme = "删除方案",
    .openFolder = "打开文件夹",
    .reset = "重置",
    .add = "添加",
    .removeProgram = "删除程序",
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
    .schemesPage = "方案",
    .soundPage = "声音",
    .quietPage = "静音",
    .generalPage = "常规",
    .schemeTip = "按键时播放的声音方案；双击或按 Enter 选用",
    .instantTip = "按键一按下就发声，不等下一次检查键盘",
    .volumeTip = "按键声音的音量；100 % 为原始音量",
    .varyTip = "每次按键的音高和响度随机变化的幅度；0 % 为不变",
    .deviceTip = "播放按键声音的输出设备",
    .stereoTip = "按键声音按键盘上的位置从左到右分布",
    .autostartTip = "登录时自动启动 Rondu",
    .quietFullscreenTip = "前台程序全屏时（游戏、视频）不发声",
    .mouseTip = "按下鼠标按钮时也发声",
    .quietInTip = "这些程序在前台时不发声",
    .quietCallsTip = "有程序使用麦克风时（通话中）不发声",
    .hotkeyTip = "点击此框后按下新的组合键，用来静音和取消静音",
    .languageTip = "菜单和此窗口使用英文",
    .showStateTip = "声音关闭时托盘图标变暗，提示说明原因",
    .previewTip = "播放选中方案的几个声音",
    .importTip = "从其他按键声音程序的声音包（.zip 或文件夹）导入方案",
    .openFolderTip = "在文件管理器中打开方案所在的 sound 文件夹",
    .addTip = "把上面输入的程序加入列表",
    .resetTip = "恢复为 Ctrl+Shift+F12",
    .hotkeyPlaceholder = "按下组合键…",
    .quietInPlaceholder = "程序名，例如 firefox",
    .removeSchemeTip = "把选中的方案移到回收站（会先询问）",
    .removeProgramTip = "把选中的程序移出列表",
    .currentNotRemovedTip = "正在使用的方案不能删除：先选用另一个方案",
    .bundledNotRemovedTip = "Rondu 自带的方案不能删除",
    .replaceQuestion = "已有同名的声音方案。要替换它吗？ ",
    .notReplaced = "未导入，已有同名方案：",
    .notAPack = "不是能导入的声音包：",
    .badAudio = "声音包里有无法读取的声音文件：",
    .tooLarge = "声音包太大，无法导入：",
    .badPack = "声音包有错误，无法导入：",
    .soundFolderRefused = "无法写入 sound 文件夹：",
    .noMouseSounds = "鼠标声音已开启，但这个方案没有鼠标声音，点击不会发声：",
};

inline constexpr WindowCaptions kEnglishWindowCaptions{
    .title = "Rondu Settings",
    .preview = "Preview",
    .import = "Import…",
    .removeScheme = "Remove scheme",
    .openFolder = "Open folder",
    .reset = "Reset",
    .add = "Add",
    .removeProgram = "Remove program",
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
    .schemesPage = "Schemes",
    .soundPage = "Sound",
    .quietPage = "Quiet",
    .generalPage = "General",
    .schemeTip = "The sounds your keys play; double-click or press Enter to use one",
    .instantTip = "Sound the moment a key goes down, without waiting for the next look at the keyboard",
    .volumeTip = "How loud the key sounds play; 100 % is as recorded",
    .varyTip = "How much the pitch and loudness change at random from press to press; 0 % keeps them the same",
    .deviceTip = "Where the key sounds play",
    .stereoTip = "Key sounds placed from left to right as the keys sit on the keyboard",
    .autostartTip = "Start Rondu when you log in",
    .quietFullscreenTip = "No sounds while the program in front fills the screen (games, videos)",
    .mouseTip = "A sound for mouse buttons too",
    .quietInTip = "No sounds while one of these programs is in front",
    .quietCallsTip = "No sounds while a program uses the microphone (a call)",
    .hotkeyTip = "Click here and press a new key combination that mutes and unmutes",
    .languageTip = "The menu and this window in English",
    .showStateTip = "While sounds are off the tray icon is dimmed and its tooltip says why",
    .previewTip = "Plays a few sounds of the highlighted scheme",
    .importTip = "Makes a scheme from another typing-sound program's pack (a .zip or a folder)",
    .openFolderTip = "Opens the sound folder that holds the schemes in your file manager",
    .addTip = "Adds the program typed above to the list",
    .resetTip = "Back to Ctrl+Shift+F12",
    .hotkeyPlaceholder = "Press a key combination…",
    .quietInPlaceholder = "A program's name, e.g. firefox",
    .removeSchemeTip = "Moves the highlighted scheme to the trash, after asking",
    .removeProgramTip = "Takes the highlighted program off the list",
    .currentNotRemovedTip = "The scheme in use cannot be removed: choose another one first",
    .bundledNotRemovedTip = "The schemes that come with Rondu cannot be removed",
    .replaceQuestion = "A scheme of this name exists. Replace it? ",
    .notReplaced = "Not imported, a scheme of that name exists: ",
    .notAPack = "Not a sound pack Rondu can import: ",
    .badAudio = "The pack holds a sound file that cannot be read: ",
    .tooLarge = "The pack is too large to import: ",
    .badPack = "The pack has a fault and cannot be imported: ",
    .soundFolderRefused = "Could not write to the sound folder: ",
    .noMouseSounds = "Mouse sounds are on, but this scheme has none, so clicks stay silent: ",
};

inline const WindowCaptions& windowCaptionsIn(Language language) {
    return language == Language::English ? kEnglishWindowCaptions : kChineseWindowCaptions;
}

}  // namespace rondu::app
