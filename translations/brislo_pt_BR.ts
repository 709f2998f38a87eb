<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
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
    <name>ZAboutDialog</name>
    <message>
        <source>From Brislo 0.9 for the desktop</source>
        <translation>Do Brislo 0.9 para PC</translation>
    </message>
    <message>
        <source>by the Brislo developers.</source>
        <translation>dos autores do Brislo.</translation>
    </message>
    <message>
        <source>Ported to the E2 by</source>
        <translation>Adaptado ao E2 pelos</translation>
    </message>
    <message>
        <source>the Brislo developers.</source>
        <translation>autores do Brislo.</translation>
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
