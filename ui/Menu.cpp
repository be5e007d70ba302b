#include "ui/Menu.h"

#include "ui/Toolkit.h"

namespace rondu::ui {

MenuItem::MenuItem(Toolkit& toolkit, MenuItem* parent, std::string name, std::string caption, int index)
    : toolkit_(toolkit), parent_(parent), name_(std::move(name)), caption_(std::move(caption)), index_(index) {}

void MenuItem::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    changed();
}

void MenuItem::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    changed();
}

void MenuItem::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

MenuItem& MenuItem::addChild(std::string name, std::string caption, int index) {
    children_.push_back(std::make_unique<MenuItem>(toolkit_, this, std::move(name), std::move(caption), index));
    toolkit_.menuChanged(*this);
    return *children_.back();
}

void MenuItem::click() {
    if (onClick && !toolkit_.ended()) onClick();
}

void MenuItem::changed() { toolkit_.menuChanged(*this); }

MenuArray::MenuArray(MenuItem& parent, std::string name, std::string firstCaption)
    : parent_(parent), name_(std::move(name)) {
    wire(parent_.addChild(name_, std::move(firstCaption), 0));
}

MenuItem& MenuArray::load() {
    MenuItem& element = parent_.addChild(name_, std::string(), count());
    wire(element);
    return element;
}

void MenuArray::wire(MenuItem& element) {
    elements_.push_back(&element);
    const int index = element.index();
    element.onClick = [this, index] {
        if (onClick) onClick(index);
    };
}

}  // namespace rondu::ui
