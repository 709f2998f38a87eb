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
        <translation>Uso: brislo-preview [--database ARQUIVO] [-0] [--ask [sd|phone|both] | --lists]
     brislo-preview --help | --version

Mostra o que o Brislo faria agora, e não faz nada disso.

  (sem opção)  cada arquivo que &apos;brislo cleannow&apos; excluiria, um por linha, na ordem em que
               os excluiria, e a pasta RECYCLER do cartão de memória (terminada em &quot;/&quot;)
               onde a limpeza após uma passada a levaria
  --ask [sd|phone|both], --ask=sd|phone|both
               cada arquivo sobre o qual uma passada &quot;AV&quot; nesse local (ambos quando nenhum
               é dado) perguntaria, na ordem em que perguntaria se cada resposta fosse &quot;Não&quot;
  --lists      as listas ASK e DELETE como o Brislo as lê, um tipo por linha
  --database ARQUIVO, --database=ARQUIVO
               o banco de dados de tipos a ler em vez do av_db.cfg ao lado do programa
  -0, --null   termina cada linha com um NUL em vez de uma quebra de linha, para &apos;xargs -0&apos;
  -h, --help   este texto
  --version    a versão

Sem --database o banco de dados de tipos é o av_db.cfg ao lado do programa; o lançador
instalado dá o que &apos;brislo cleannow&apos; usaria. EZX_ROOT nomeia a pasta que faz as vezes da
&quot;/&quot; do telefone, como para o brislo. No que é mostrado, uma barra invertida e os caracteres
de controle de um nome são escritos como escapes de C (\\, \n, \t, \xHH), de modo que cada
linha é um caminho. As pastas que não podem ser lidas são informadas na saída de erros.

Status de saída: 0 quando tudo deu certo, 1 quando o banco de dados de tipos ou uma pasta
não pôde ser lido ou a saída não pôde ser escrita, 2 para uma opção ou argumento errado.
</translation>
    </message>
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
        <source>EZX_ROOT is relative to a folder that is gone: a clean would find nothing</source>
        <translation>EZX_ROOT é relativo a uma pasta que não existe mais: uma limpeza não encontraria nada</translation>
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
        <source>List not saved</source>
        <translation>Lista não salva</translation>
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
        <source>Type database not saved</source>
        <translation>Banco de dados de tipos não salvo</translation>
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
    <message>
        <source>1 file could not be deleted</source>
        <translation>1 arquivo não pôde ser excluído</translation>
    </message>
    <message>
        <source>%1 files could not be deleted</source>
        <translation>%1 arquivos não puderam ser excluídos</translation>
    </message>
    <message>
        <source>Their paths are on standard error</source>
        <translation>Seus caminhos estão na saída de erros</translation>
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
