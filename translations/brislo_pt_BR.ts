<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CleanReport</name>
    <message>
        <source>cannot remove &apos;%1&apos;: %2</source>
        <translation>não é possível excluir &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>cannot remove &apos;%1&apos;: its folder is no longer the one scanned</source>
        <translation>não é possível excluir &apos;%1&apos;: sua pasta não é mais a que foi examinada</translation>
    </message>
    <message>
        <source>cannot read folder &apos;%1&apos;: %2</source>
        <translation>não é possível ler a pasta &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>cannot read type database &apos;%1&apos;: %2</source>
        <translation>não é possível ler o banco de dados de tipos &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos; has no group [DATABASE]: its lists are empty</source>
        <translation>aviso: o banco de dados de tipos &apos;%1&apos; não tem o grupo [DATABASE]: suas listas estão vazias</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: the group [%2] is not [DATABASE]: letter case counts</source>
        <translation>aviso: banco de dados de tipos &apos;%1&apos;, linha %3: o grupo [%2] não é [DATABASE]: maiúsculas e minúsculas contam</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: &apos;%2&apos; is neither ASK nor DELETE</source>
        <translation>aviso: banco de dados de tipos &apos;%1&apos;, linha %3: &apos;%2&apos; não é nem ASK nem DELETE</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: neither a group, a comment nor KEY = types</source>
        <translation>aviso: banco de dados de tipos &apos;%1&apos;, linha %3: não é nem um grupo, nem um comentário, nem CHAVE = tipos</translation>
    </message>
    <message>
        <source>warning: type database &apos;%1&apos;, line %3: &apos;%2&apos; after the closing quote is left out</source>
        <translation>aviso: banco de dados de tipos &apos;%1&apos;, linha %3: &apos;%2&apos; após as aspas de fechamento é ignorado</translation>
    </message>
    <message>
        <source>EZX_ROOT &apos;%1&apos; is relative to a working folder that is gone</source>
        <translation>EZX_ROOT &apos;%1&apos; é relativo a uma pasta de trabalho que não existe mais</translation>
    </message>
    <message>
        <source>EZX_ROOT &apos;%1&apos; is not a folder: %2</source>
        <translation>EZX_ROOT &apos;%1&apos; não é uma pasta: %2</translation>
    </message>
    <message>
        <source>cannot find phone storage &apos;%1&apos;: %2</source>
        <translation>não é possível encontrar o armazenamento do telefone &apos;%1&apos;: %2</translation>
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

Brislo, um antivírus simples para o Motorola E2: exclui os arquivos dos tipos do seu banco
de dados de tipos do cartão de memória e do armazenamento do telefone.

  (sem argumento) a janela, onde se escolhe um modo e um local e se limpa; qualquer
                primeiro argumento além dos abaixo também a abre
  cleannow      exclui cada arquivo de cada tipo da lista DELETE do cartão de memória e do
                armazenamento do telefone, sem janela nem perguntas, e após cada passada a
                pasta RECYCLER do cartão; não precisa de tela e informa cada falha na saída
                de erros
  --help        este texto
  --version     a versão

As opções do próprio toolkit (como -style NOME) podem vir antes. EZX_ROOT nomeia a pasta
que faz as vezes da &quot;/&quot; do telefone; o banco de dados de tipos é o av_db.cfg ao lado do
programa. &apos;brislo-preview&apos; mostra o que o cleannow excluiria; &apos;man brislo&apos; conta mais.

Status de saída do cleannow: 0 quando tudo deu certo, 1 quando algo não pôde ser feito, 2
para uma linha de comando errada (nada é excluído então).
</translation>
    </message>
    <message>
        <source>brislo: cleannow takes no further argument, not &apos;%1&apos;: nothing was removed; see &apos;brislo --help&apos;
</source>
        <translation>brislo: cleannow não aceita mais argumentos, não &apos;%1&apos;: nada foi excluído; veja &apos;brislo --help&apos;
</translation>
    </message>
</context>
<context>
    <name>MyBaseDlg</name>
    <message>
        <source>Accept</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Rejeitar</translation>
    </message>
</context>
<context>
    <name>Preview</name>
    <message>
        <source>write error</source>
        <translation>erro de escrita</translation>
    </message>
    <message>
        <source>see &apos;brislo-preview --help&apos;</source>
        <translation>veja &apos;brislo-preview --help&apos;</translation>
    </message>
    <message>
        <source>--ask and --lists cannot be used together</source>
        <translation>--ask e --lists não podem ser usados juntos</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--ask takes one location at most</source>
        <translation>--ask aceita no máximo um local</translation>
    </message>
    <message>
        <source>unknown location &apos;%1&apos;: sd, phone or both</source>
        <translation>local desconhecido &apos;%1&apos;: sd, phone ou both</translation>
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
        <translation>Uso: brislo-preview [--database ARQUIVO] [-0] [--ask [sd|phone|both] | --lists]
     brislo-preview --help | --version

Mostra o que o Brislo faria agora, e não faz nada disso.

  (sem opção)  cada arquivo que &apos;brislo cleannow&apos; excluiria, um por linha, na ordem em que
               os excluiria, e a pasta RECYCLER do cartão de memória (terminada em &quot;/&quot;)
               onde a limpeza após uma passada a levaria
  --ask [sd|phone|both], --ask=sd|phone|both
               cada arquivo sobre o qual uma passada &quot;AV&quot; nesse local (ambos quando nenhum
               é dado) perguntaria, na ordem em que perguntaria se cada resposta fosse
               &quot;Não&quot;, e a pasta RECYCLER onde a limpeza após uma passada a levaria: toda
               passada termina com ela, quaisquer que sejam as respostas
  --lists      as listas ASK e DELETE como o Brislo as lê, um tipo por linha; um tipo com
               espaços é seguido dos seus padrões, um por linha após uma tabulação
  --database ARQUIVO, --database=ARQUIVO
               o banco de dados de tipos a ler em vez do av_db.cfg ao lado do programa
  -0, --null   termina cada linha com um NUL em vez de uma quebra de linha, e escreve os
               bytes de cada caminho como são, para &apos;xargs -0&apos;
  -h, --help   este texto
  --version    a versão

Sem --database o banco de dados de tipos é o av_db.cfg ao lado do programa; o lançador
instalado dá o que &apos;brislo cleannow&apos; usaria. EZX_ROOT nomeia a pasta que faz as vezes da
&quot;/&quot; do telefone, como para o brislo. No que é mostrado, uma barra invertida é escrita \\,
e o que não se vê ou mudaria como o texto é desenhado, como um escape: \n, \t e \xHH para
os caracteres de controle e os bytes que não são UTF-8, \uHHHH para os controles C1, os
controles de direção, os caracteres de largura zero e os separadores de linha ou de
parágrafo; assim cada linha é um caminho. As pastas que não podem ser lidas são
informadas na saída de erros.

Status de saída: 0 quando tudo deu certo; 1 quando o banco de dados de tipos ou uma pasta
não pôde ser lido, o banco de dados de tipos tem uma linha que suas listas ignoram, EZX_ROOT ou
o armazenamento do telefone não existe, ou a saída não pôde ser escrita (cada um informado na
saída de erros); 2 para uma opção ou argumento errado.
</translation>
    </message>
</context>
<context>
    <name>ZAboutDialog</name>
    <message>
        <source>by the Brislo developers.</source>
        <translation>pelos autores do Brislo.</translation>
    </message>
    <message>
        <source>(C) 2026 The Brislo developers, MIT License</source>
        <translation>(C) 2026 Os autores do Brislo, Licença MIT</translation>
    </message>
    <message>
        <source>Brislo is a simple antivirus for E2</source>
        <translation>Brislo é um antivírus simples para o E2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Brislo 0.9 for the desktop,</source>
        <translation>Brislo 0.9 para PC,</translation>
    </message>
    <message>
        <source>ported to the E2</source>
        <translation>adaptado ao E2</translation>
    </message>
    <message>
        <source>Every clean, in either mode, ends by removing the card&apos;s RECYCLER folder, whatever the answers.</source>
        <translation>Toda limpeza, em qualquer modo, termina excluindo a pasta RECYCLER do cartão, quaisquer que sejam as respostas.</translation>
    </message>
</context>
<context>
    <name>ZApplication</name>
    <message>
        <source>no display available: a graphical display is needed (DISPLAY or WAYLAND_DISPLAY)
</source>
        <translation>nenhuma tela disponível: é necessária uma tela gráfica (DISPLAY ou WAYLAND_DISPLAY)
</translation>
    </message>
    <message>
        <source>brislo: no display available: the interactive start needs a graphical display (DISPLAY or WAYLAND_DISPLAY); &apos;brislo cleannow&apos; needs none
</source>
        <translation>brislo: nenhuma tela disponível: o início interativo precisa de uma tela gráfica (DISPLAY ou WAYLAND_DISPLAY); &apos;brislo cleannow&apos; não precisa de nenhuma
</translation>
    </message>
    <message>
        <source>the window cannot open: Qt has no platform plugin %1 (for Wayland: Debian&apos;s package qt6-wayland)
</source>
        <translation>a janela não pode abrir: o Qt não tem o plugin de plataforma %1 (para Wayland: o pacote do Debian qt6-wayland)
</translation>
    </message>
    <message>
        <source>brislo: the window cannot open: Qt has no platform plugin %1 (for Wayland: Debian&apos;s package qt6-wayland); &apos;brislo cleannow&apos; needs none
</source>
        <translation>brislo: a janela não pode abrir: o Qt não tem o plugin de plataforma %1 (para Wayland: o pacote do Debian qt6-wayland); &apos;brislo cleannow&apos; não precisa de nenhum
</translation>
    </message>
</context>
<context>
    <name>ZFileSaveDialog</name>
    <message>
        <source>Filename to save:</source>
        <translation>Nome do arquivo:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Please enter a file name.</source>
        <translation>Digite um nome de arquivo.</translation>
    </message>
</context>
<context>
    <name>ZGui</name>
    <message>
        <source>Delete?</source>
        <translation>Excluir?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sim</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Não</translation>
    </message>
    <message>
        <source>Your E2 is clean now</source>
        <translation>Seu E2 está limpo agora</translation>
    </message>
    <message>
        <source>!!</source>
        <translation>!!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>List save in /mmc/mmca1</source>
        <translation>Lista salva em /mmc/mmca1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Add type</source>
        <translation>Adicionar tipo</translation>
    </message>
    <message>
        <source>Enter new file type</source>
        <translation>Digite o novo tipo de arquivo</translation>
    </message>
    <message>
        <source>Type %1 added</source>
        <extracomment>%1 is the type as entered, such as *.tmp</extracomment>
        <translation>Tipo %1 adicionado</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Select type</source>
        <translation>Selecione o tipo</translation>
    </message>
    <message>
        <source>Type %1 removed</source>
        <extracomment>%1 is the type removed, such as *.tmp</extracomment>
        <translation>Tipo %1 removido</translation>
    </message>
    <message>
        <source>Simple antivirus for E2</source>
        <translation>Antivírus simples para E2</translation>
    </message>
    <message>
        <source>Clean</source>
        <extracomment>The mode that removes the DELETE list&apos;s files without a question</extracomment>
        <translation>Limpar</translation>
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
        <translation>Telefone</translation>
    </message>
    <message>
        <source>SD/Phone</source>
        <extracomment>The memory card and the phone storage</extracomment>
        <translation>SD/Telefone</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source> ASK</source>
        <extracomment>The type database&apos;s list of the types asked about (its key ASK in av_db.cfg)</extracomment>
        <translation> PERGUNTAR</translation>
    </message>
    <message>
        <source> DELETE</source>
        <extracomment>The type database&apos;s list of the types removed without a question (its key DELETE)</extracomment>
        <translation> EXCLUIR</translation>
    </message>
    <message>
        <source> Add type</source>
        <translation> Adicionar tipo</translation>
    </message>
    <message>
        <source> Remove type</source>
        <translation> Remover tipo</translation>
    </message>
    <message>
        <source> About</source>
        <translation> Sobre</translation>
    </message>
    <message>
        <source> Clean</source>
        <translation> Limpar</translation>
    </message>
    <message>
        <source> Database</source>
        <translation> Banco de dados</translation>
    </message>
    <message>
        <source> Save delete files list</source>
        <translation> Salvar lista de excluídos</translation>
    </message>
    <message>
        <source> Exit</source>
        <translation> Sair</translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... e mais %n.</numerusform>
            <numerusform>... e mais %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not all went well</source>
        <translation>Nem tudo deu certo</translation>
    </message>
    <message>
        <source>The type database could not be read: nothing was cleaned.</source>
        <translation>Não foi possível ler o banco de dados de tipos: nada foi limpo.</translation>
    </message>
    <message>
        <source>The phone&apos;s folder was not found: nothing was cleaned.</source>
        <translation>A pasta do telefone não foi encontrada: nada foi limpo.</translation>
    </message>
    <message>
        <source>The phone storage was not found.</source>
        <translation>O armazenamento do telefone não foi encontrado.</translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be deleted.</source>
        <translation>
            <numerusform>Não foi possível excluir %n arquivo.</numerusform>
            <numerusform>Não foi possível excluir %n arquivos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n folder(s) could not be read.</source>
        <translation>
            <numerusform>Não foi possível ler %n pasta.</numerusform>
            <numerusform>Não foi possível ler %n pastas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The type database holds %n mistake(s).</source>
        <translation>
            <numerusform>O banco de dados de tipos tem %n erro.</numerusform>
            <numerusform>O banco de dados de tipos tem %n erros.</numerusform>
        </translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>List not saved: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;</extracomment>
        <translation>Lista não salva: %1</translation>
    </message>
    <message>
        <source>%1 holds no type: nothing added</source>
        <extracomment>%1 is the text as entered, such as ;</extracomment>
        <translation>%1 não contém nenhum tipo: nada foi adicionado</translation>
    </message>
    <message numerus="yes">
        <source>%n types added: %1</source>
        <extracomment>%1 lists the types added, such as *.tmp, *.bak</extracomment>
        <translation>
            <numerusform>%n tipo adicionado: %1</numerusform>
            <numerusform>%n tipos adicionados: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Add this type to the %1 list?</source>
        <translation>Adicionar este tipo à lista %1?</translation>
    </message>
    <message numerus="yes">
        <source>Add these %n types to the %1 list?</source>
        <translation>
            <numerusform>Adicionar %n tipo à lista %1?</numerusform>
            <numerusform>Adicionar estes %n tipos à lista %1?</numerusform>
        </translation>
    </message>
    <message>
        <source>  no pattern: it takes no file</source>
        <translation>  nenhum padrão: não pega nenhum arquivo</translation>
    </message>
    <message>
        <source>  one pattern, which a file&apos;s name must match:</source>
        <translation>  um padrão, com o qual o nome de um arquivo deve coincidir:</translation>
    </message>
    <message numerus="yes">
        <source>  %n patterns; a file is taken when any one of them matches its name:</source>
        <translation>
            <numerusform>  %n padrão; um arquivo é pego quando algum coincide com o seu nome:</numerusform>
            <numerusform>  %n padrões; um arquivo é pego quando algum deles coincide com o seu nome:</numerusform>
        </translation>
    </message>
    <message>
        <source>The type database is in use by another program: nothing changed</source>
        <translation>Outro programa está usando o banco de dados de tipos: nada mudou</translation>
    </message>
    <message>
        <source>Type database not saved: %1</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;</extracomment>
        <translation>Banco de dados de tipos não salvo: %1</translation>
    </message>
</context>
<context>
    <name>ZMessageDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ZScrollMessageDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ZSingleCaptureDlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Selecionar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
