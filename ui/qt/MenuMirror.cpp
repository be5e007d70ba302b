#include "ui/qt/MenuMirror.h"

namespace rondu::ui::qt {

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
}

void MenuMirror::update(const MenuItem& entry, QAction& action) const {
    action.setSeparator(entry.isSeparator());
    // A separator with text would be drawn as a titled section.
    action.setText(entry.isSeparator() ? QString() : QString::fromStdString(entry.caption()));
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
    if (QAction* action = actionOf(entry)) update(entry, *action);
    if (menus_.count(&entry) || !entry.children().empty()) {
        menuOf(entry);
        addMissingChildren(entry);
    }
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
