/*
 * Passes parent and flags to QWidget; a null name becomes "ZWidget".
 */
#include "zwidget.h"

ZWidget::ZWidget(QWidget* parent, const char* name, Qt::WindowFlags flags, int /*skinClass*/)
    : QWidget(parent, flags)
{
    setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("ZWidget"));
}

ZWidget::~ZWidget() = default;
