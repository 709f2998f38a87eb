#pragma once

#include "mybasedlg.h"

// The about screen: the program's title, pictures, credits and rights, closed with "OK".
class ZAboutDialog : public MyBaseDlg
{
    Q_OBJECT

public:
    ZAboutDialog();
    ~ZAboutDialog() override;

    // The rich text beside the folder picture, for a program in programDir (ending in "/").
    static QString aboutText(const QString& programDir);
};
