#include "ui/qt/MenuMirror.h"

#include "ui/AccessKeys.h"

namespace rondu::ui::qt {

namespace {
constexpr const char* kAnyKey = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

MenuMirror::MenuMirror(std::function<void(MenuItem&)> click) : click_(std::move(click)) {}

MenuMirror::~MenuMirror() {
    // Submenus are only referenced by their actions; drop those links before
    // the menus go, in whatever order the map destroys them.
    for (auto& [entry, action] : actions_) action->setMenu(nullptr);
}

QMenu* MenuMirror::menuOf(const MenuItem& parent) {
    auto& menu = menus_[&parent];
    if (!menu) {
        menu = std::make_unique<QMenu>();
        menu->setLayoutDirection(direction_);
        menu->setTitle(QString::fromStdString(parent.caption()));
        if (!parent.parent() && !firstRoot_) firstRoot_ = &parent;
        if (QAction* own = actionOf(parent)) own->setMenu(menu.get());
        addMissingChildren(parent);
    }
    return menu.get();
}

QAction* MenuMirror::actionOf(const MenuItem& entry) {
    MenuItem* parent = entry.parent();
    if (!parent) return nullptr;
    if (const auto it = actions_.find(&entry); it != actions_.end()) return it->second;
    menuOf(*parent);
    addMissingChildren(*parent);
    const auto it = actions_.find(&entry);
    return it == actions_.end() ? nullptr : it->second;
}

void MenuMirror::addMissingChildren(const MenuItem& parent) {
    QMenu* menu = menus_.at(&parent).get();
    // Entries are only ever appended, so the ones without an action are the last.
    for (const auto& child : parent.children()) {
        if (actions_.count(child.get())) continue;
        MenuItem* entry = child.get();
        auto* action = new QAction(menu);
        actions_[entry] = action;
        QObject::connect(action, &QAction::triggered, action, [this, entry, action] {
            // Qt flips a checkable action by itself; the check mark is the core's to set.
            action->setChecked(entry->checked());
            click_(*entry);
        });
        update(*entry, *action);
        menu->addAction(action);
        if (!entry->children().empty()) menuOf(*entry);
    }
    showAccessKeys(parent);
}

// Each shown entry gets a key of its own among its siblings, from its hint;
// a hidden one has none, so that it takes no letter from those shown.
void MenuMirror::showAccessKeys(const MenuItem& parent) const {
    std::vector<std::string> hints;
    std::vector<QAction*> drawn;
    std::vector<const MenuItem*> entries;
    for (const auto& child : parent.children()) {
        const auto it = actions_.find(child.get());
        if (it == actions_.end() || child->isSeparator()) continue;
        hints.push_back(child->visible() ? child->accessHint() : std::string());
        drawn.push_back(it->second);
        entries.push_back(child.get());
    }
    std::vector<char> keys = chooseAccessKeys(hints);
    // An entry whose hint has no letter left (the Volume levels are all
    // digits) takes the first one free, digits first.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!keys[i] && !hints[i].empty())
            keys[i] = chooseAccessKeys({kAnyKey}, std::string(keys.begin(), keys.end()))[0];
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const QString text = QString::fromStdString(withAccessKey(entries[i]->caption(), keys[i]));
        if (drawn[i]->text() != text) drawn[i]->setText(text);
    }
}

void MenuMirror::update(const MenuItem& entry, QAction& action) const {
    action.setSeparator(entry.isSeparator());
    // A separator with text would be drawn as a titled section.
    // (Its access key is drawn by showAccessKeys, which knows the siblings.)
    if (entry.isSeparator()) action.setText(QString());
    // Only a checked entry is checkable: an unchecked checkable entry would draw an empty box.
    action.setCheckable(entry.checked());
    action.setChecked(entry.checked());
    action.setVisible(entry.visible());
    QFont font = action.font();
    font.setBold(&entry == default_);
    action.setFont(font);
}

void MenuMirror::changed(const MenuItem& entry) {
    if (!entry.parent() && !firstRoot_) firstRoot_ = &entry;
    if (QAction* action = actionOf(entry)) {
        update(entry, *action);
        showAccessKeys(*entry.parent());
    }
    if (menus_.count(&entry) || !entry.children().empty()) {
        menuOf(entry);
        addMissingChildren(entry);
    }
}

void MenuMirror::setRightToLeft(bool on) {
    direction_ = on ? Qt::RightToLeft : Qt::LeftToRight;
    // A submenu is a window of its own, which takes no direction from its parent.
    for (auto& [entry, menu] : menus_) menu->setLayoutDirection(direction_);
}

void MenuMirror::setDefault(const MenuItem* entry) {
    if (entry == default_) return;
    const MenuItem* previous = default_;
    default_ = entry;
    for (const MenuItem* e : {previous, entry})
        if (e)
            if (QAction* action = actionOf(*e)) update(*e, *action);
}

}  // namespace rondu::ui::qt
