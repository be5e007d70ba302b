#pragma once
// The program's menu trees as Qt menus. Every entry gets one QAction for
// its whole life and is updated in place on each change, so a menu that is
// open (ours, or one a tray host shows over D-Bus) always tells the truth.
#include <QMenu>
#include <functional>
#include <map>
#include <memory>

#include "ui/Menu.h"

namespace rondu::ui::qt {

class MenuMirror {
public:
    // Runs a click of the core's entry (so the toolkit can guard it).
    explicit MenuMirror(std::function<void(MenuItem&)> click);
    ~MenuMirror();

    // The QMenu that shows the children of parent, made on first use.
    QMenu* menuOf(const MenuItem& parent);
    // The action that draws entry (nullptr for a top entry, which is never drawn).
    QAction* actionOf(const MenuItem& entry);

    void changed(const MenuItem& entry);
    // The entry drawn bold as the menu's default (nullptr: none).
    void setDefault(const MenuItem* entry);

    // Every menu, and each made later, mirrored (or not) for the language's
    // direction.
    void setRightToLeft(bool on);

    // The first top entry the core built: the tray's menu.
    const MenuItem* firstRoot() const { return firstRoot_; }

private:
    void update(const MenuItem& entry, QAction& action) const;
    void addMissingChildren(const MenuItem& parent);
    void showAccessKeys(const MenuItem& parent) const;

    std::function<void(MenuItem&)> click_;
    std::map<const MenuItem*, std::unique_ptr<QMenu>> menus_;
    std::map<const MenuItem*, QAction*> actions_;  // owned by their menus
    const MenuItem* default_ = nullptr;
    const MenuItem* firstRoot_ = nullptr;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
};

}  // namespace rondu::ui::qt
