#pragma once
// Menu entries owned by a window: caption, check mark and visibility that the
// program sets, children, and control arrays whose elements share one click
// handler given the element's index. The toolkit draws them from this tree
// and is told of every change, so a menu kept open by a tray host stays true.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rondu::ui {

class Toolkit;

class MenuItem {
public:
    MenuItem(Toolkit& toolkit, MenuItem* parent, std::string name, std::string caption, int index = -1);

    const std::string& name() const { return name_; }
    // Index within its control array, -1 for a plain entry.
    int index() const { return index_; }
    MenuItem* parent() const { return parent_; }

    const std::string& caption() const { return caption_; }
    bool checked() const { return checked_; }
    bool visible() const { return visible_; }
    bool isSeparator() const { return caption_ == "-"; }
    void setCaption(std::string caption);
    // What the toolkit chooses the entry's access key from (ui/AccessKeys.h):
    // its English caption where the program has one, else the caption.
    const std::string& accessHint() const { return accessHint_.empty() ? caption_ : accessHint_; }
    void setAccessHint(std::string hint) { accessHint_ = std::move(hint); }
    void setChecked(bool checked);
    void setVisible(bool visible);

    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }
    MenuItem& addChild(std::string name, std::string caption, int index = -1);

    std::function<void()> onClick;
    // Called by the toolkit when the user chooses this entry.
    void click();

private:
    void changed();

    Toolkit& toolkit_;
    MenuItem* parent_;
    std::string name_;
    std::string caption_;
    std::string accessHint_;
    int index_;
    bool checked_ = false;
    bool visible_ = true;
    std::vector<std::unique_ptr<MenuItem>> children_;
};

// A control array of menu entries under one parent. Element 0 exists from
// the start; new elements show below the last one.
class MenuArray {
public:
    MenuArray(MenuItem& parent, std::string name, std::string firstCaption);

    int count() const { return static_cast<int>(elements_.size()); }
    MenuItem& operator[](int index) { return *elements_.at(static_cast<std::size_t>(index)); }
    const MenuItem& operator[](int index) const { return *elements_.at(static_cast<std::size_t>(index)); }
    // Loads the element at the next index and returns it.
    MenuItem& load();

    std::function<void(int index)> onClick;

private:
    void wire(MenuItem& element);

    MenuItem& parent_;
    std::string name_;
    std::vector<MenuItem*> elements_;
};

}  // namespace rondu::ui
