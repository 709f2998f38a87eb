#pragma once

#include <QString>

// The phone's fixed device paths.
//
// On a computer the phone's file system is a folder: the environment variable EZX_ROOT names the
// host folder that stands for the phone's "/". Unset or empty, the paths are the phone's own.
// The variable is read on every call, so each path always reflects the current environment.
// A relative folder is taken from the working folder; where that can no longer be told (it was
// removed), every device path is empty and leads nowhere, so that nothing is cleaned by mistake.
class EzxPaths
{
public:
    // The host folder standing for "/", absolute and without a trailing "/"; empty on the phone.
    static QString root();
    // False when EZX_ROOT is relative and the working folder cannot be told.
    static bool isResolved();

    static QString sdRoot();          // the memory card, "/mmc/mmca1"
    static QString phoneRoot();       // the phone storage, "/ezxlocal/download/mystuff"
    static QString systemFolder();    // the card's system folder, never scanned
    static QString recyclerDir();     // the card's recycle folder
    static QString deletedListFile(); // where the deleted-files list is saved
};
