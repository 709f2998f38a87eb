// The cleaning engine of the main window: the type scan, the deletion passes, the Clean command
// and the export of the deleted-files log.
#include "zgui.h"

#include "ezxpaths.h"
#include "listingcache.h"
#include "localfs.h"
#include "namematcher.h"
#include "treeremover.h"
#include "typescanner.h"

QStringList ZGui::limpiar(const QString& dir, const QString& type) {
    if (dir == EzxPaths::excludedDir())
        return QStringList();
    return TypeScanner::scan(dir, NameMatcher(type), runListings);
}

void ZGui::borrar(QStringList found) {
    for (const QString& path : std::as_const(found)) {
        if (!path.isEmpty()) {
            if (runListings)
                runListings->removeFile(path);
            else
                LocalFs::removeFile(path);
        }
        deletedList.append(path);
    }
    purgeRecycler();
}

// The card's recycle folder goes after every deletion pass, with everything in it.
void ZGui::purgeRecycler() {
    if (runListings)
        runListings->removeTree(EzxPaths::recyclerDir());
    else
        TreeRemover::remove(EzxPaths::recyclerDir());
}

void ZGui::borrarcuidado(QStringList /*found*/) {}
int ZGui::confirmacion(QString /*path*/) {
    return -1;
}
void ZGui::ejecutar() {}
void ZGui::verEliminados() {}
