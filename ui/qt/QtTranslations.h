#pragma once
// Qt's own texts (the file dialog's, a question's buttons, a field's
// context menu) in the program's language, from the translations Qt ships
// (Debian: qt6-translations-l10n). Without them Qt speaks English.
#include <QTranslator>
#include <string>

namespace rondu::ui::qt {

class QtTranslations {
public:
    ~QtTranslations();
    // A locale name as the model gives it ("zh_CN", "en"); English is Qt's
    // own, so it takes nothing.
    void use(const std::string& locale);
    const std::string& inUse() const { return locale_; }

private:
    QTranslator translator_;
    std::string locale_ = "en";
    bool installed_ = false;
};

}  // namespace rondu::ui::qt
