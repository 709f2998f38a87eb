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
    <message>
        <source>warning: type database &apos;%1&apos; has no group [DATABASE]: its lists are empty</source>
        <translation>aviso: la base de datos de tipos &apos;%1&apos; no tiene el grupo [DATABASE]: sus listas están vacías</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: the group [%2] is not [DATABASE]: letter case counts</source>
        <translation>aviso: base de datos de tipos &apos;%1&apos;, línea %3: el grupo [%2] no es [DATABASE]: las mayúsculas cuentan</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: &apos;%2&apos; is neither ASK nor DELETE</source>
        <translation>aviso: base de datos de tipos &apos;%1&apos;, línea %3: &apos;%2&apos; no es ni ASK ni DELETE</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: neither a group, a comment nor KEY = types</source>
        <translation>aviso: base de datos de tipos &apos;%1&apos;, línea %3: no es ni un grupo, ni un comentario, ni CLAVE = tipos</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: &apos;%2&apos; after the closing quote is left out</source>
        <translation>aviso: base de datos de tipos &apos;%1&apos;, línea %3: &apos;%2&apos; tras las comillas de cierre se omite</translation>
    </message>
    <message>
        <source>EZX_ROOT &apos;%1&apos; is relative to a working folder that is gone</source>
        <translation>EZX_ROOT &apos;%1&apos; es relativo a una carpeta de trabajo que ya no existe</translation>
    </message>
    <message>
        <source>EZX_ROOT &apos;%1&apos; is not a folder: %2</source>
        <translation>EZX_ROOT &apos;%1&apos; no es una carpeta: %2</translation>
    </message>
    <message>
        <source>cannot find phone storage &apos;%1&apos;: %2</source>
        <translation>no se encuentra la memoria del teléfono &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: brislo
       brislo cleannow
       brislo --help | --version

Brislo, a simple antivirus for the Motorola E2: it removes the files of the types of its
type database from the memory card and the phone storage.

  (no argument) the window, where you pick a mode and a location and clean; any first
                argument but those below opens it too
  cleannow      removes every file of every DELETE-list type from the memory card and
                the phone storage, without a window or a question, and after every pass
                the card&apos;s RECYCLER folder; it needs no display and tells each failure on
                standard error
  --help        this text
  --version     the version

The toolkit&apos;s own options (such as -style NAME) may stand before them. EZX_ROOT names the
folder that stands for the phone&apos;s &quot;/&quot;; the type database is the av_db.cfg beside the
program. &apos;brislo-preview&apos; shows what cleannow would remove; &apos;man brislo&apos; tells more.

Exit status of cleannow: 0 when all went well, 1 when some of it could not be done, 2 for
a wrong command line (nothing is removed then).
</source>
        <translation>Uso: brislo
     brislo cleannow
     brislo --help | --version

Brislo, un antivirus sencillo para el Motorola E2: borra los archivos de los tipos de su
base de datos de tipos de la tarjeta de memoria y del almacenamiento del teléfono.

  (sin argumento) la ventana, donde se elige un modo y una ubicación y se limpia; también
                la abre cualquier primer argumento salvo los de abajo
  cleannow      borra cada archivo de cada tipo de la lista DELETE de la tarjeta de memoria
                y del almacenamiento del teléfono, sin ventana ni preguntas, y tras cada
                pasada la carpeta RECYCLER de la tarjeta; no necesita pantalla e indica cada
                fallo en la salida de errores
  --help        este texto
  --version     la versión

Las opciones propias del toolkit (como -style NOMBRE) pueden ir delante. EZX_ROOT nombra
la carpeta que hace las veces de la &quot;/&quot; del teléfono; la base de datos de tipos es el
av_db.cfg junto al programa. &apos;brislo-preview&apos; muestra lo que cleannow borraría; &apos;man
brislo&apos; cuenta más.

Estado de salida de cleannow: 0 si todo fue bien, 1 si algo no se pudo hacer, 2 para una
línea de órdenes errónea (entonces no se borra nada).
</translation>
    </message>
    <message>
        <source>brislo: cleannow takes no further argument, not &apos;%1&apos;: nothing was removed; see &apos;brislo --help&apos;
</source>
        <translation>brislo: cleannow no admite más argumentos, no &apos;%1&apos;: no se borró nada; véase &apos;brislo --help&apos;
</translation>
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
        <source>Usage: brislo-preview [--database FILE] [-0] [--ask [sd|phone|both] | --lists]
       brislo-preview --help | --version

Shows what Brislo would do now, and does nothing of it.

  (no option)  every file that &apos;brislo cleannow&apos; would remove, one a line, in the order it
               would remove them, and the memory card&apos;s RECYCLER folder (ending in &quot;/&quot;)
               where the purge after a pass would take it
  --ask [sd|phone|both], --ask=sd|phone|both
               every file an &quot;AV&quot; run on that location (both when none is given) would
               ask about, in the order it would ask if every answer were &quot;No&quot;, and the
               RECYCLER folder where the purge after a pass would take it: every pass ends
               with it, whatever the answers
  --lists      the ASK and the DELETE list as Brislo reads them, one type a line; a type
               with blanks is followed by its patterns, one a line after a tab
  --database FILE, --database=FILE
               the type database to read instead of the av_db.cfg beside the program
  -0, --null   end every line with a NUL instead of a line feed, and print each path&apos;s
               bytes as they are, for &apos;xargs -0&apos;
  -h, --help   this text
  --version    the version

Without --database the type database is the av_db.cfg beside the program; the installed
launcher gives the one that &apos;brislo cleannow&apos; would use. EZX_ROOT names the folder that
stands for the phone&apos;s &quot;/&quot;, as for brislo. In what is shown, a backslash is written \\,
and what cannot be seen or would change how the text is drawn as an escape: \n, \t and
\xHH for control characters and bytes that are not UTF-8, \uHHHH for C1 controls,
direction controls, zero-width characters and line or paragraph separators; so every line
is one path. Folders that cannot be read are told on standard error.

Exit status: 0 when all went well; 1 when the type database or a folder could not be read,
the type database holds a line its lists leave out, EZX_ROOT or the phone storage is not
there, or the output could not be written (each told on standard error); 2 for a wrong
option or argument.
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
               fuera &quot;No&quot;, y la carpeta RECYCLER donde la purga tras una pasada se la
               llevaría: cada pasada acaba con ella, sean cuales sean las respuestas
  --lists      las listas ASK y DELETE tal como Brislo las lee, un tipo por línea; a un
               tipo con espacios le siguen sus patrones, uno por línea tras un tabulador
  --database ARCHIVO, --database=ARCHIVO
               la base de datos de tipos que leer en lugar del av_db.cfg junto al programa
  -0, --null   acaba cada línea con un NUL en lugar de un salto de línea, y escribe los
               bytes de cada ruta tal como son, para &apos;xargs -0&apos;
  -h, --help   este texto
  --version    la versión

Sin --database la base de datos de tipos es el av_db.cfg junto al programa; el lanzador
instalado da la que usaría &apos;brislo cleannow&apos;. EZX_ROOT nombra la carpeta que hace las
veces de la &quot;/&quot; del teléfono, como para brislo. En lo que se muestra, una barra invertida
se escribe \\, y lo que no se ve o cambiaría cómo se dibuja el texto, como un escape: \n,
\t y \xHH para los caracteres de control y los bytes que no son UTF-8, \uHHHH para los
controles C1, los controles de dirección, los caracteres de anchura cero y los
separadores de línea o de párrafo; así cada línea es una ruta. Las carpetas que no se
pueden leer se indican en la salida de errores.

Estado de salida: 0 si todo fue bien; 1 si no se pudo leer la base de datos de tipos o una
carpeta, la base de datos de tipos tiene una línea que sus listas omiten, EZX_ROOT o la memoria
del teléfono no existe, o no se pudo escribir la salida (cada cosa se indica en la salida de
errores); 2 para una opción o un argumento erróneos.
</translation>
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
    <message>
        <source>Every clean, in either mode, ends by removing the card&apos;s RECYCLER folder, whatever the answers.</source>
        <translation>Cada limpieza, en cualquier modo, acaba borrando la carpeta RECYCLER de la tarjeta, sean cuales sean las respuestas.</translation>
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
        <source>not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>List not saved: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;</extracomment>
        <translation>La lista no se guardó: %1</translation>
    </message>
    <message>
        <source>%1 holds no type: nothing added</source>
        <extracomment>%1 is the text as entered, such as ;</extracomment>
        <translation>%1 no contiene ningún tipo: no se añadió nada</translation>
    </message>
    <message numerus="yes">
        <source>%n types added: %1</source>
        <extracomment>%1 lists the types added, such as *.tmp, *.bak</extracomment>
        <translation>
            <numerusform>%n tipo añadido: %1</numerusform>
            <numerusform>%n tipos añadidos: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Add this type to the %1 list?</source>
        <translation>¿Añadir este tipo a la lista %1?</translation>
    </message>
    <message numerus="yes">
        <source>Add these %n types to the %1 list?</source>
        <translation>
            <numerusform>¿Añadir %n tipo a la lista %1?</numerusform>
            <numerusform>¿Añadir estos %n tipos a la lista %1?</numerusform>
        </translation>
    </message>
    <message>
        <source>  no pattern: it takes no file</source>
        <translation>  ningún patrón: no toma ningún archivo</translation>
    </message>
    <message>
        <source>  one pattern, which a file&apos;s name must match:</source>
        <translation>  un patrón, con el que debe coincidir el nombre de un archivo:</translation>
    </message>
    <message numerus="yes">
        <source>  %n patterns; a file is taken when any one of them matches its name:</source>
        <translation>
            <numerusform>  %n patrón; un archivo se toma cuando alguno coincide con su nombre:</numerusform>
            <numerusform>  %n patrones; un archivo se toma cuando alguno de ellos coincide con su nombre:</numerusform>
        </translation>
    </message>
    <message>
        <source>The type database is in use by another program: nothing changed</source>
        <translation>Otro programa está usando la base de datos de tipos: no cambió nada</translation>
    </message>
    <message>
        <source>Type database not saved: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;</extracomment>
        <translation>La base de datos de tipos no se guardó: %1</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... y %n más.</numerusform>
            <numerusform>... y %n más.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not all went well</source>
        <translation>No todo salió bien</translation>
    </message>
    <message>
        <source>The type database could not be read: nothing was cleaned.</source>
        <translation>No se pudo leer la base de datos de tipos: no se limpió nada.</translation>
    </message>
    <message>
        <source>The phone&apos;s folder was not found: nothing was cleaned.</source>
        <translation>No se encontró la carpeta del teléfono: no se limpió nada.</translation>
    </message>
    <message>
        <source>The phone storage was not found.</source>
        <translation>No se encontró la memoria del teléfono.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be deleted.</source>
        <translation>
            <numerusform>No se pudo borrar %n archivo.</numerusform>
            <numerusform>No se pudieron borrar %n archivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) could not be read.</source>
        <translation>
            <numerusform>No se pudo leer %n carpeta.</numerusform>
            <numerusform>No se pudieron leer %n carpetas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The type database holds %n mistake(s).</source>
        <translation>
            <numerusform>La base de datos de tipos tiene %n error.</numerusform>
            <numerusform>La base de datos de tipos tiene %n errores.</numerusform>
        </translation>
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
    <name>ZScrollMessageDlg</name>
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
