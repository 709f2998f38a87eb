// The type database methods of the main window: where the database lies and the commands that
// edit its two lists.
#include "typedatabase.h"

#include "zgui.h"

QString ZGui::databasePath() {
    return getProgramDir() + TypeDatabase::FileName;
}

void ZGui::agregarTipoASK() {}
void ZGui::agregarTipoDELETE() {}
void ZGui::eliminarTipoASK() {}
void ZGui::eliminarTipoDELETE() {}
