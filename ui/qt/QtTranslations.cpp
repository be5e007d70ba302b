#include "ui/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace rondu::ui::qt {

QtTranslations::~QtTranslations() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void QtTranslations::use(const std::string& locale) {
    const std::string wanted = locale.empty() ? "en" : locale;
    if (wanted == locale_) return;
    locale_ = wanted;
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    if (locale_.rfind("en", 0) == 0) return;
    // Missing translations leave Qt in English, as before.
    if (translator_.load("qtbase_" + QString::fromStdString(locale_),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed_ = QCoreApplication::installTranslator(&translator_);
}

}  // namespace rondu::ui::qt
