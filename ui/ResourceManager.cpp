/*
 * Loads the skin's resource index by parsing the XML file from the resource folder and walking the
 * children of its Resources root in document order. A Font is applied to the application, a Style
 * sheet is read and applied, and each Icon file is added to one program icon. Any failure stops
 * the walk at once, puts a message in error_ and returns false, and whatever earlier elements
 * applied stays in effect. On success error_ is cleared.
 */
#include "ui/ResourceManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>

#include <pugixml.hpp>

#include "ui/PaintManager.h"

CResourceManager& CResourceManager::GetInstance() {
    static CResourceManager instance;
    return instance;
}

bool CResourceManager::LoadResource(const QString& file) {
    const QString dir = CPaintManagerUI::GetResourcePath();
    const QByteArray path = (dir + file).toUtf8();
    pugi::xml_document doc;
    // pugixml takes a narrow path, so the full name is passed as UTF-8 bytes.
    const pugi::xml_parse_result parsed = doc.load_file(path.constData());
    if (!parsed) {
        error_ = QStringLiteral("%1: %2 at byte %3").arg(file, parsed.description()).arg(parsed.offset);
        return false;
    }
    const pugi::xml_node root = doc.child("Resources");
    if (!root) {
        error_ = file + ": the root element is not Resources";
        return false;
    }
    // The style sheet names its pictures as "skin:name.png".
    QDir::setSearchPaths("skin", QStringList{dir});
    // Non-element children such as comments fall through every branch silently; only an unknown
    // element is an error.
    for (const pugi::xml_node& node : root.children()) {
        const QString kind = QString::fromUtf8(node.name());
        const QString name = QString::fromUtf8(node.attribute("file").value());
        if (kind == "Font") {
            QFont font(QString::fromUtf8(node.attribute("name").value()));
            // A Font without a size attribute gets 13 pixels.
            font.setPixelSize(node.attribute("size").as_int(13));
            if (qApp) {
                QApplication::setFont(font);
            }
        } else if (kind == "Style") {
            QFile sheet(dir + name);
            if (!sheet.open(QIODevice::ReadOnly)) {
                error_ = file + ": cannot read the style sheet " + name;
                return false;
            }
            styleSheet_ = QString::fromUtf8(sheet.readAll());
            // Without a QApplication nothing is applied, but the sheet is still kept in
            // styleSheet_.
            if (qApp) {
                qApp->setStyleSheet(styleSheet_);
            }
        } else if (kind == "Icon") {
            // Several sizes of the same picture may be listed; each adds to the icon.
            if (!QFile::exists(dir + name) || QIcon(dir + name).availableSizes().isEmpty()) {
                error_ = file + ": cannot read the icon " + name;
                return false;
            }
            appIcon_.addFile(dir + name);
        } else if (node.type() == pugi::node_element) {
            error_ = file + ": unknown element " + kind;
            return false;
        }
    }
    error_.clear();
    return true;
}
