<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CleanReport</name>
    <message>
        <source>cannot remove &apos;%1&apos;: %2</source>
        <translation>no se puede borrar &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>cannot remove &apos;%1&apos;: its folder is no longer the one scanned</source>
        <translation>no se puede borrar &apos;%1&apos;: su carpeta ya no es la que se examinó</translation>
    </message>
    <message>
        <source>cannot read folder &apos;%1&apos;: %2</source>
        <translation>no se puede leer la carpeta &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>cannot read type database &apos;%1&apos;: %2</source>
        <translation>no se puede leer la base de datos de tipos &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>MyBaseDlg</name>
    <message>
        <source>Accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Rechazar</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>Usage: brislo-preview [--database FILE] [-0] [--ask [sd|phone|both] | --lists]
       brislo-preview --help | --version

Shows what Brislo would do now, and does nothing of it.

  (no option)  every file that &apos;brislo cleannow&apos; would remove, one a line, in the order it
               would remove them, and the memory card&apos;s RECYCLER folder (ending in &quot;/&quot;)
               where the purge after a pass would take it
  --ask [sd|phone|both], --ask=sd|phone|both
               every file an &quot;AV&quot; run on that location (both when none is given) would
               ask about, in the order it would ask if every answer were &quot;No&quot;
  --lists      the ASK and the DELETE list as Brislo reads them, one type a line
  --database FILE, --database=FILE
               the type database to read instead of the av_db.cfg beside the program
  -0, --null   end every line with a NUL instead of a line feed, for &apos;xargs -0&apos;
  -h, --help   this text
  --version    the version

Without --database the type database is the av_db.cfg beside the program; the installed
launcher gives the one that &apos;brislo cleannow&apos; would use. EZX_ROOT names the folder that
stands for the phone&apos;s &quot;/&quot;, as for brislo. In what is shown, a backslash and the control
characters of a name are written as C escapes (\\, \n, \t, \xHH), so that every line is
one path. Folders that cannot be read are told on standard error.

Exit status: 0 when all went well, 1 when the type database or a folder could not be read
or the output could not be written, 2 for a wrong option or argument.
</source>
        <translation>Uso: brislo-preview [--database ARCHIVO] [-0] [--ask [sd|phone|both] | --lists]
     brislo-preview --help | --version

Muestra lo que Brislo haría ahora, y no hace nada de ello.

  (sin opción) cada archivo que &apos;brislo cleannow&apos; borraría, uno por línea, en el orden en
               que los borraría, y la carpeta RECYCLER de la tarjeta de memoria (acabada
               en &quot;/&quot;) donde la purga tras una pasada se la llevaría
  --ask [sd|phone|both], --ask=sd|phone|both
               cada archivo por el que una pasada &quot;AV&quot; en ese lugar (ambos si no se da
               ninguno) preguntaría, en el orden en que preguntaría si cada respuesta
               fuera &quot;No&quot;
  --lists      las listas ASK y DELETE tal como Brislo las lee, un tipo por línea
  --database ARCHIVO, --database=ARCHIVO
               la base de datos de tipos que leer en lugar del av_db.cfg junto al programa
  -0, --null   acaba cada línea con un NUL en lugar de un salto de línea, para &apos;xargs -0&apos;
  -h, --help   este texto
  --version    la versión

Sin --database la base de datos de tipos es el av_db.cfg junto al programa; el lanzador
instalado da la que usaría &apos;brislo cleannow&apos;. EZX_ROOT nombra la carpeta que hace las
veces de la &quot;/&quot; del teléfono, como para brislo. En lo que se muestra, una barra invertida
y los caracteres de control de un nombre se escriben como escapes de C (\\, \n, \t, \xHH),
de modo que cada línea es una ruta. Las carpetas que no se pueden leer se indican en la
salida de errores.

Estado de salida: 0 si todo fue bien, 1 si no se pudo leer la base de datos de tipos o una
carpeta o no se pudo escribir la salida, 2 para una opción o un argumento erróneos.
</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>error de escritura</translation>
    </message>
    <message>
        <source>see &apos;brislo-preview --help&apos;</source>
        <translation>vea &apos;brislo-preview --help&apos;</translation>
    </message>
    <message>
        <source>--ask and --lists cannot be used together</source>
        <translation>--ask y --lists no se pueden usar juntos</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--ask takes one location at most</source>
        <translation>--ask admite un lugar como máximo</translation>
    </message>
    <message>
        <source>unknown location &apos;%1&apos;: sd, phone or both</source>
        <translation>lugar desconocido &apos;%1&apos;: sd, phone o both</translation>
    </message>
    <message>
        <source>EZX_ROOT is relative to a folder that is gone: a clean would find nothing</source>
        <translation>EZX_ROOT es relativo a una carpeta que ya no existe: una limpieza no encontraría nada</translation>
    </message>
</context>
<context>
    <name>ZAboutDialog</name>
    <message>
        <source>by the Brislo developers.</source>
        <translation>por los autores de Brislo.</translation>
    </message>
    <message>
        <source>(C) 2026 The Brislo developers, MIT License</source>
        <translation>(C) 2026 Los autores de Brislo, licencia MIT</translation>
    </message>
    <message>
        <source>Brislo is a simple antivirus for E2</source>
        <translation>Brislo es un antivirus sencillo para el E2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Brislo 0.9 for the desktop,</source>
        <translation>Brislo 0.9 para PC,</translation>
    </message>
    <message>
        <source>ported to the E2</source>
        <translation>adaptado al E2</translation>
    </message>
</context>
<context>
    <name>ZApplication</name>
    <message>
        <source>no display available: a graphical display is needed (DISPLAY or WAYLAND_DISPLAY)
</source>
        <translation>no hay pantalla disponible: se necesita una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY)
</translation>
    </message>
    <message>
        <source>brislo: no display available: the interactive start needs a graphical display (DISPLAY or WAYLAND_DISPLAY); &apos;brislo cleannow&apos; needs none
</source>
        <translation>brislo: no hay pantalla disponible: el inicio interactivo necesita una pantalla gráfica (DISPLAY o WAYLAND_DISPLAY); &apos;brislo cleannow&apos; no necesita ninguna
</translation>
    </message>
    <message>
        <source>the window cannot open: Qt has no platform plugin %1 (for Wayland: Debian&apos;s package qt6-wayland)
</source>
        <translation>la ventana no puede abrirse: Qt no tiene el complemento de plataforma %1 (para Wayland: el paquete de Debian qt6-wayland)
</translation>
    </message>
    <message>
        <source>brislo: the window cannot open: Qt has no platform plugin %1 (for Wayland: Debian&apos;s package qt6-wayland); &apos;brislo cleannow&apos; needs none
</source>
        <translation>brislo: la ventana no puede abrirse: Qt no tiene el complemento de plataforma %1 (para Wayland: el paquete de Debian qt6-wayland); &apos;brislo cleannow&apos; no necesita ninguno
</translation>
    </message>
</context>
<context>
    <name>ZFileSaveDialog</name>
    <message>
        <source>Filename to save:</source>
        <translation>Nombre del archivo:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please enter a file name.</source>
        <translation>Escriba un nombre de archivo.</translation>
    </message>
</context>
<context>
    <name>ZGui</name>
    <message>
        <source>Delete?</source>
        <translation>¿Borrar?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Your E2 is clean now</source>
        <translation>Tu E2 ya está limpio</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>List save in /mmc/mmca1</source>
        <translation>Lista guardada en /mmc/mmca1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>List not saved</source>
        <translation>La lista no se guardó</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Añadir tipo</translation>
    </message>
    <message>
        <source>Enter new file type</source>
        <translation>Escriba el nuevo tipo de archivo</translation>
    </message>
    <message>
        <source>Type %1 added</source>
        <extracomment>%1 is the type as entered, such as *.tmp</extracomment>
        <translation>Tipo %1 añadido</translation>
    </message>
    <message>
        <source>Type database not saved</source>
        <translation>La base de datos de tipos no se guardó</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Select type</source>
        <translation>Elija un tipo</translation>
    </message>
    <message>
        <source>Type %1 removed</source>
        <extracomment>%1 is the type removed, such as *.tmp</extracomment>
        <translation>Tipo %1 quitado</translation>
    </message>
    <message>
        <source>Simple antivirus for E2</source>
        <translation>Antivirus sencillo para E2</translation>
    </message>
    <message>
        <source>Clean</source>
        <extracomment>The mode that removes the DELETE list&apos;s files without a question</extracomment>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>AV</source>
        <extracomment>The mode that asks about each file of the ASK list (&quot;antivirus&quot;)</extracomment>
        <translation>AV</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>SD</source>
        <extracomment>The memory card</extracomment>
        <translation>SD</translation>
    </message>
    <message>
        <source>Phone</source>
        <extracomment>The phone storage</extracomment>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>SD/Phone</source>
        <extracomment>The memory card and the phone storage</extracomment>
        <translation>SD/Teléfono</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menú</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source> ASK</source>
        <extracomment>The type database&apos;s list of the types asked about (its key ASK in av_db.cfg)</extracomment>
        <translation> PREGUNTAR</translation>
    </message>
    <message>
        <source> DELETE</source>
        <extracomment>The type database&apos;s list of the types removed without a question (its key DELETE)</extracomment>
        <translation> BORRAR</translation>
    </message>
    <message>
        <source> Add type</source>
        <translation> Añadir tipo</translation>
    </message>
    <message>
        <source> Remove type</source>
        <translation> Quitar tipo</translation>
    </message>
    <message>
        <source> About</source>
        <translation> Acerca de</translation>
    </message>
    <message>
        <source> Clean</source>
        <translation> Limpiar</translation>
    </message>
    <message>
        <source> Database</source>
        <translation> Base de datos</translation>
    </message>
    <message>
        <source> Save delete files list</source>
        <translation> Guardar lista de borrados</translation>
    </message>
    <message>
        <source> Exit</source>
        <translation> Salir</translation>
    </message>
    <message>
        <source>1 file could not be deleted</source>
        <translation>No se pudo borrar 1 archivo</translation>
    </message>
    <message>
        <source>%1 files could not be deleted</source>
        <translation>No se pudieron borrar %1 archivos</translation>
    </message>
    <message>
        <source>Their paths are on standard error</source>
        <translation>Sus rutas están en la salida de errores</translation>
    </message>
</context>
<context>
    <name>ZMessageDlg</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ZSingleCaptureDlg</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ZSingleSelectDlg</name>
    <message>
        <source>Select</source>
        <translation>Elegir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
