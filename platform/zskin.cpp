#include "zskin.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

// Dark blue header, light content, dark soft key bar; the focused field and the chosen row
// carry the same blue, so the focus is always visible.
const char* const StyleSheet = R"(
QWidget#ZKbMainWidgetFrame { background: #f3f5f8; }
QLabel#ZHeader {
    color: white; font-weight: bold; padding: 0 6px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a5fa8, stop:1 #173f75);
    min-height: 24px; max-height: 24px;
}
QWidget#ZSoftKey {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3a3d42, stop:1 #16181b);
    min-height: 28px; max-height: 28px;
}
QWidget#ZSoftKey QPushButton {
    color: white; font-weight: bold; border: none; padding: 0 8px; min-height: 28px;
    background: transparent;
}
QWidget#ZSoftKey QPushButton:pressed { background: #2a5fa8; }
QMenu {
    background: white; border: 1px solid #173f75; padding: 2px 0;
}
QMenu::item { padding: 4px 16px 4px 6px; color: #16181b; }
QMenu::item:selected { background: #2a5fa8; color: white; }
QMenu::item:disabled { color: #9aa0a8; }
QMenu::icon { padding-left: 6px; }
QMenu::separator { height: 1px; background: #c9ced6; margin: 3px 6px; }
QComboBox {
    border: 1px solid #9aa0a8; border-radius: 3px; padding: 2px 6px; background: white;
    min-height: 20px;
}
QComboBox:focus { border: 2px solid #2a5fa8; padding: 1px 5px; }
QListWidget { border: 1px solid #c9ced6; background: white; outline: none; }
QListWidget::item { padding: 3px 4px; }
QListWidget::item:selected { background: #2a5fa8; color: white; }
QListWidget:focus { border: 1px solid #2a5fa8; }
QLineEdit { border: 1px solid #9aa0a8; border-radius: 3px; padding: 2px 4px; background: white; }
QLineEdit:focus { border: 2px solid #2a5fa8; padding: 1px 3px; }
QPlainTextEdit#ZPrompt { border: none; background: transparent; }
QLabel#ZFileSaveLabel { min-height: 26px; }
ZMultiLineEdit { border: 1px solid #9aa0a8; border-radius: 3px; background: white; }
ZMultiLineEdit:focus { border: 2px solid #2a5fa8; }
ZListBox::item { padding: 1px 4px; }
QWidget#ZNoticeBox {
    background: white; border: 2px solid #173f75; border-radius: 6px;
}
QLabel#ZNoticeTitle { color: #173f75; font-weight: bold; }
)";

} // namespace

void ZSkin::apply(QApplication* application)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        application->setStyle(style);
    application->setStyleSheet(QString::fromLatin1(StyleSheet));
}
