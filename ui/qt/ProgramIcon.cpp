#include "ui/qt/ProgramIcon.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

namespace rondu::ui::qt {
namespace {

// A plain yellow disc: only for a build made without the icon assets, so
// that the tray still has something to show.
QIcon standIn() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(240, 200, 40));
    painter.setPen(QColor(110, 70, 30));
    painter.drawEllipse(4, 4, 24, 24);
    return QIcon(pixmap);
}

// Files named STEM-PIXELS.png (rondu-16.png, rondu-dimmed-16.png ...).
QIcon load(const QString& stem) {
    QIcon icon;
    const QDir folder(":/rondu/icons");
    for (const QString& name : folder.entryList({stem + "-[0-9]*.png"}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

}  // namespace

const QIcon& programIcon() {
    static const QIcon icon = [] {
        const QIcon made = load("rondu");
        return made.isNull() ? standIn() : made;
    }();
    return icon;
}

const QIcon& dimmedProgramIcon() {
    static const QIcon icon = [] {
        const QIcon made = load("rondu-dimmed");
        return made.isNull() ? QIcon(programIcon().pixmap(32, QIcon::Disabled)) : made;
    }();
    return icon;
}

}  // namespace rondu::ui::qt
