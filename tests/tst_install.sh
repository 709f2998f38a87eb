#!/usr/bin/env bash
# Installs Brislo into a temporary prefix and checks the result:
#   tree    the installed files, the desktop entry, the AppStream file, the manual page, the
#           uninstall by the manifest
#   own     an install into the user's own prefix: a program folder of the user's own with links
#   takeover  the database an install into ~/.local kept in its installed folder is taken over
#   shared  an install the user may not write to: a program folder of the user's own with links
#   roots   the launcher and the bare program clean the same phone for the same EZX_ROOT
# Usage: tst_install.sh BUILD_DIR SOURCE_DIR tree|own|takeover|shared|roots
set -euo pipefail
build=$1
source=$2
case=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

base=$(mktemp -d "${TMPDIR:-/tmp}/brislo-install-XXXXXX")
base=$(cd "$base" && pwd -P)
chmod 755 "$base"
cleanup() {
    chmod -R u+w "$base" 2>/dev/null || true
    rm -rf "$base"
}
trap cleanup EXIT

# The installs go into the component's own manifest, so that a user's install_manifest.txt in the
# build folder (the one the README uninstalls by) is left as it is.
install_into() {
    cmake --install "$build" --prefix "$1" --component brislo >/dev/null
}

# The launcher runs as the user under test: the current user, or nobody when the tests run as
# root and the case needs someone who is not root. Under emulation nobody may reach the sysroot
# also where the build lies in a private folder (tests/support/sharesysroot.sh).
runas=()
as_nobody() {
    runas=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    [ -z "${BRISLO_TEST_SYSROOT:-}" ] || runas=(unshare --mount --propagation private
        "$source/tests/support/sharesysroot.sh" "$BRISLO_TEST_SYSROOT" "$base/sysroot-stash"
        "${runas[@]}")
}
give() { ((${#runas[@]} == 0)) || chown -R nobody:nogroup "$@"; }

# split_args ARGS...: the arguments before the first "--" into the array before, those after it
# into the array after.
split_args() {
    before=() after=()
    while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
        before+=("$1")
        shift
    done
    [ "$#" -eq 0 ] || shift
    after=("$@")
}

# run_installed PROGRAM DIR ENV... -- ARGS...: the installed bin/PROGRAM, started in DIR with the
# environment assignments ENV, with its status in $status and its output in $base/out and
# $base/err.
run_installed() {
    local program=$1 dir=$2
    shift 2
    split_args "$@"
    set +e
    (cd "$dir" && exec env "${before[@]}" "${runas[@]}" "$prefix/bin/$program" "${after[@]}") \
        >"$base/out" 2>"$base/err"
    status=$?
    set -e
}

# run DIR ENV... -- ARGS...: the installed launcher, run as run_installed runs it.
run() {
    run_installed brislo "$@"
}

# expect_preview DIR WHAT ENV... -- LINES...: the installed brislo-preview, started in DIR with
# the environment ENV, prints exactly LINES and nothing else.
expect_preview() {
    local dir=$1 what=$2
    shift 2
    split_args "$@"
    local lines=("${after[@]}")
    run_installed brislo-preview "$dir" "${before[@]}" --
    [ "$status" -eq 0 ] || fail "$what: exit status $status: $(cat "$base/err")"
    [ ! -s "$base/err" ] || fail "$what: printed on stderr: $(cat "$base/err")"
    local expected
    expected=$(printf '%s\n' "${lines[@]}")
    [ "$(cat "$base/out")" = "$expected" ] ||
        fail "$what: printed"$'\n'"$(cat "$base/out")"$'\n'"instead of"$'\n'"$expected"
}

# What the preview shows of a phone that make_phone made: the starter database removes the
# *.tmp file, then the purge the recycle folder, then Thumbs.db; the user's own *.junk.
expect_preview_of_starter() {
    expect_preview "$@" -- "$phone/mmc/mmca1/a b/OLD.TMP" "$phone/mmc/mmca1/RECYCLER/" \
        "$phone/ezxlocal/download/mystuff/music/Thumbs.db"
}

expect_silent_success() {
    [ "$status" -eq 0 ] || fail "$1: exit status $status, not 0"
    [ ! -s "$base/out" ] || fail "$1: printed on stdout: $(cat "$base/out")"
    [ ! -s "$base/err" ] || fail "$1: printed on stderr: $(cat "$base/err")"
}

# A phone file system with junk of the starter database's DELETE types (*.tmp, Thumbs.db), a file
# of its ASK types, a type of a user's own database (*.junk), files to keep and a recycle folder.
make_phone() {
    local sd=$1/mmc/mmca1 phone=$1/ezxlocal/download/mystuff
    mkdir -p "$sd/a b" "$sd/RECYCLER/old" "$phone/music"
    touch "$sd/a b/OLD.TMP" "$sd/a b/photo.jpg" "$sd/a b/mine.junk" "$sd/virus.scr" \
        "$sd/RECYCLER/old/letter.txt" "$phone/music/Thumbs.db" "$phone/music/song.mp3"
}

listing() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort); }

expect_phone() {
    local phone=$1 what=$2
    shift 2
    local expected
    expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
    [ "$(listing "$phone")" = "$expected" ] ||
        fail "$what: the phone holds"$'\n'"$(listing "$phone")"$'\n'"instead of"$'\n'"$expected"
}

# What is left after a clean by the starter database, and after one by *.junk only.
expect_cleaned_by_starter() {
    expect_phone "$1" "$2" ./ezxlocal ./ezxlocal/download ./ezxlocal/download/mystuff \
        ./ezxlocal/download/mystuff/music ./ezxlocal/download/mystuff/music/song.mp3 \
        ./mmc ./mmc/mmca1 "./mmc/mmca1/a b" "./mmc/mmca1/a b/photo.jpg" \
        "./mmc/mmca1/a b/mine.junk" ./mmc/mmca1/virus.scr
}
expect_cleaned_by_own_database() {
    expect_phone "$1" "$2" ./ezxlocal ./ezxlocal/download ./ezxlocal/download/mystuff \
        ./ezxlocal/download/mystuff/music ./ezxlocal/download/mystuff/music/song.mp3 \
        ./ezxlocal/download/mystuff/music/Thumbs.db ./mmc ./mmc/mmca1 "./mmc/mmca1/a b" \
        "./mmc/mmca1/a b/photo.jpg" "./mmc/mmca1/a b/OLD.TMP" ./mmc/mmca1/virus.scr
}

own_database=$'# my own types\n[DATABASE]\nASK = *.exe\nDELETE = *.junk\n'

# program_of PID FILE: the program that the process runs, and its command line into FILE. Under
# emulation the process is qemu's: binfmt_misc starts it with the emulator's path and the path of
# the program to run before the program's own command line.
program_of() {
    if [ -z "${BRISLO_TEST_EMULATED:-}" ]; then
        readlink "/proc/$1/exe" || true
        cp "/proc/$1/cmdline" "$2" 2>/dev/null || true
        return
    fi
    local words=()
    mapfile -d '' -t words <"/proc/$1/cmdline" 2>/dev/null || true
    if ((${#words[@]} > 2)) && [[ ${words[0]} == */qemu-binfmt/* ]]; then
        realpath -e "${words[1]}" 2>/dev/null || true
        printf '%s\0' "${words[@]:2}" >"$2"
    fi
}

# Starts the program window (offscreen) through the launcher with arguments that a careless
# launcher would change, and checks the running program's own view: its full path in the
# program folder, its working folder, and every argument exactly as given.
expect_started_in() {
    local folder=$1 home=$2 pid
    shift 2
    local arguments=("" cleannow "two  words" "*" "-x")
    (cd "$base" && exec env HOME="$home" "$@" QT_QPA_PLATFORM=offscreen "${runas[@]}" \
        "$prefix/bin/brislo" "${arguments[@]}") >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do
        [ "$(program_of "$pid" "$base/cmdline")" = "$prefix/lib/brislo/brislo" ] && break
        sleep 0.05
    done
    local exe cwd
    exe=$(program_of "$pid" "$base/cmdline")
    cwd=$(readlink "/proc/$pid/cwd") || true
    printf '%s\0' "$folder/brislo" "${arguments[@]}" >"$base/expected-cmdline"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ "$exe" = "$prefix/lib/brislo/brislo" ] ||
        fail "the program window did not stay open (the program ended or never started)"
    [ "$cwd" = "$folder" ] || fail "the program runs in '$cwd', not in its folder '$folder'"
    cmp -s "$base/cmdline" "$base/expected-cmdline" ||
        fail "the program got the command line '$(tr '\0' '|' <"$base/cmdline")'"
}

expect_file_equal() {
    cmp -s "$1" "$2" || fail "$3"
}

# The width and height of a PNG picture, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print ($1 * 16777216 + $2 * 65536 + $3 * 256 + $4) "x" \
                     ($5 * 16777216 + $6 * 65536 + $7 * 256 + $8) }'
}

check_tree() {
    # Blanks, "$" and "%" (here as a specifier of systemd's) in the prefix: the launcher, the
    # desktop entry and the service must quote them.
    prefix="$base/my apps 100%h \$cash"
    install_into "$prefix"
    local expected
    expected=$(LC_ALL=C sort <<'EOF'
./bin/brislo
./bin/brislo-preview
./lib/brislo/Brislo.png
./lib/brislo/Dialog_Question_Mark.gif
./lib/brislo/brislo
./lib/brislo/brislo-preview
./lib/brislo/folder.png
./lib/brislo/img/about.png
./lib/brislo/img/add.png
./lib/brislo/img/edit.png
./lib/brislo/img/exit.png
./lib/brislo/img/properties.png
./lib/brislo/img/remove.png
./lib/brislo/img/white.png
./share/applications/org.brislo.brislo.desktop
./share/bash-completion/completions/brislo
./share/bash-completion/completions/brislo-preview
./share/brislo/starter/av_db.cfg
./share/doc/brislo/changelog.gz
./share/doc/brislo/copyright
./share/icons/hicolor/128x128/apps/brislo.png
./share/icons/hicolor/48x48/apps/brislo.png
./share/icons/hicolor/scalable/apps/brislo.svg
./share/man/man1/brislo-preview.1.gz
./share/man/man1/brislo.1.gz
./share/metainfo/org.brislo.brislo.metainfo.xml
./share/systemd/user/brislo-clean.service
./share/systemd/user/brislo-clean.timer
EOF
    )
    local files
    files=$(cd "$prefix" && find . ! -type d | LC_ALL=C sort)
    [ "$files" = "$expected" ] || fail "installed files:"$'\n'"$files"
    [ -x "$prefix/bin/brislo" ] && [ -x "$prefix/lib/brislo/brislo" ] || fail "not executable"
    expect_file_equal "$prefix/share/brislo/starter/av_db.cfg" "$source/data/av_db.cfg" \
        "the starter database differs from data/av_db.cfg"
    # The copyright file grants the rights of the repository's LICENSE, word for word.
    sed -n '/^ Permission/,$p' "$prefix/share/doc/brislo/copyright" | sed 's/^ //; s/^\.$//' \
        >"$base/license"
    sed -n '/^Permission/,$p' "$source/LICENSE" | cmp -s - "$base/license" ||
        fail "the copyright file's licence differs from LICENSE"
    # The changelog's and the AppStream file's latest release are the version built.
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    [ "$(zcat "$prefix/share/doc/brislo/changelog.gz" | head -n 1)" = \
        "brislo ($version) unstable; urgency=medium" ] ||
        fail "the changelog does not begin with version $version"
    grep -m 1 '<release ' "$prefix/share/metainfo/org.brislo.brislo.metainfo.xml" |
        grep -qF "version=\"$version\"" || fail "the AppStream file's latest release is not $version"
    for size in 48x48 128x128; do
        local icon=$prefix/share/icons/hicolor/$size/apps/brislo.png
        [ "$(png_size "$icon")" = "$size" ] || fail "$icon is $(png_size "$icon"), not $size"
    done

    command -v desktop-file-validate >/dev/null ||
        fail "desktop-file-validate is missing (Debian package desktop-file-utils)"
    local desktop=$prefix/share/applications/org.brislo.brislo.desktop report
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop entry: $report"
    [ -z "$report" ] || fail "desktop entry: $report"
    # The command, unescaped as desktop entries are: the string escapes, the field code %%,
    # then the double quotes and the backslashes inside them.
    local exec
    exec=$(sed -n 's/^Exec=//p' "$desktop" | sed -e 's/\\\\/\\/g' -e 's/%%/%/g' \
        -e 's/^"\(.*\)"$/\1/' -e 's/\\\(.\)/\1/g')
    [ "$exec" = "$prefix/bin/brislo" ] || fail "the desktop entry starts '$exec'"
    grep -qx 'Icon=brislo' "$desktop" || fail "the desktop entry names another icon"
    # A task bar matches the program's windows to the entry by their class: the entry's own name.
    grep -qx 'StartupWMClass=org.brislo.brislo' "$desktop" ||
        fail "the desktop entry names no window class, or another one than its own name"
    # The name and summary in every language the program is translated into.
    local language ts key element
    for ts in "$source"/translations/brislo_*.ts; do
        language=${ts##*/brislo_}
        language=${language%.ts}
        for key in Name GenericName Comment Keywords; do
            grep -q "^$key\[$language\]=." "$desktop" ||
                fail "the desktop entry has no $key[$language]"
        done
    done

    # The AppStream file: valid (without looking up its web addresses), naming the installed
    # desktop entry and icon, and each screenshot of the README by its name and size.
    command -v appstreamcli >/dev/null || fail "appstreamcli is missing (Debian package appstream)"
    local metainfo=$prefix/share/metainfo/org.brislo.brislo.metainfo.xml
    report=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
        fail "AppStream file: $report"
    grep -q 'Validation was successful\.$' <<<"$report" || fail "AppStream file: $report"
    grep -qF '<launchable type="desktop-id">org.brislo.brislo.desktop</launchable>' "$metainfo" ||
        fail "the AppStream file names another desktop entry"
    grep -qF '<icon type="stock">brislo</icon>' "$metainfo" ||
        fail "the AppStream file names another icon"
    for ts in "$source"/translations/brislo_*.ts; do
        language=${ts##*/brislo_}
        language=${language%.ts}
        for element in name summary; do
            grep -q "<$element xml:lang=\"$language\">[^<]" "$metainfo" ||
                fail "the AppStream file has no $element in $language"
        done
    done
    local shots=0 width height url
    while read -r width height url; do
        local shot=$source/docs/screenshots/${url##*/}
        [ -f "$shot" ] || fail "the AppStream file shows $url, not in docs/screenshots"
        [ "$(png_size "$shot")" = "${width}x$height" ] ||
            fail "$shot is $(png_size "$shot"), the AppStream file says ${width}x$height"
        shots=$((shots + 1))
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)"[^>]*>\(https://[^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
    [ "$shots" -eq "$(find "$source/docs/screenshots" -name '*.png' | wc -l)" ] ||
        fail "the AppStream file shows $shots screenshots, docs/screenshots holds more"

    local page=$prefix/share/man/man1/brislo.1.gz warnings text
    for manual in "$page" "$prefix/share/man/man1/brislo-preview.1.gz"; do
        warnings=$(zcat "$manual" | groff -man -Tutf8 -ww -z 2>&1) || fail "groff: $warnings"
        [ -z "$warnings" ] || fail "the manual page ${manual##*/} has warnings: $warnings"
    done
    text=$(zcat "$page" | groff -man -Tascii -P-cbou 2>/dev/null)
    for heading in NAME SYNOPSIS DESCRIPTION ARGUMENTS KEYS "THE TYPE DATABASE" ENVIRONMENT \
        FILES "EXIT STATUS"; do
        grep -qx "$heading" <<<"$text" || fail "the manual page has no section $heading"
    done

    check_user_units
    check_completion

    # The README's uninstall removes every installed file.
    xargs -d '\n' rm -f -- <"$build/install_manifest_brislo.txt"
    files=$(cd "$prefix" && find . ! -type d)
    [ -z "$files" ] || fail "left after the uninstall: $files"
}

# The systemd user units pass systemd-analyze verify: the service starts the installed launcher
# (systemd finds it executable by the path the unit quotes) in the background, and its manual
# page is there. The loader is the system manager's, the one that needs no session: a user
# manager's wants the session's runtime folder (XDG_RUNTIME_DIR), which a test run by CI, cron
# or a service has not. Where systemd-analyze cannot run, a unit known to be valid shows it, and
# the check is skipped with the reason.
check_user_units() {
    local units=$prefix/share/systemd/user probe=$base/probe report line
    mkdir -p "$probe"
    grep -qx 'ExecStart=".*/bin/brislo" cleannow' "$units/brislo-clean.service" ||
        fail "the service does not run the launcher's cleannow"
    for line in Nice=19 CPUSchedulingPolicy=idle IOSchedulingClass=idle Slice=background.slice; do
        grep -qx "$line" "$units/brislo-clean.service" || fail "the service has no $line"
    done
    grep -qx 'OnCalendar=daily' "$units/brislo-clean.timer" || fail "the timer is not daily"
    if ! command -v systemd-analyze >/dev/null; then
        echo "SKIP: systemd-analyze is missing (Debian package systemd): the units are not verified"
        return
    fi
    local man=(--man=yes)
    command -v man >/dev/null || man=(--man=no)
    printf '[Service]\nType=oneshot\nExecStart=/bin/true\n' >"$probe/probe.service"
    if ! report=$(cd "$probe" && systemd-analyze verify --man=no probe.service 2>&1); then
        echo "SKIP: systemd-analyze cannot verify units here: $report"
        return
    fi
    report=$(cd "$units" && env MANPATH="$prefix/share/man" systemd-analyze verify "${man[@]}" \
        brislo-clean.service brislo-clean.timer 2>&1) || fail "systemd-analyze verify: $report"
    [ -z "$report" ] || fail "systemd-analyze verify: $report"
}

# complete_line FILE WORD...: what the completion in FILE offers for the last word of the line
# (an empty last word for a blank after the line), one a line.
complete_line() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        function=$(complete -p "$1" | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
        "$function"; printf "%s\n" "${COMPREPLY[@]}"' _ "$@"
}

# The completion lies where bash-completion looks for each command's, and completes the words
# of both commands; "--ask=" is split at the "=" as bash splits it.
check_completion() {
    local folder=$prefix/share/bash-completion/completions
    local loader=/usr/share/bash-completion/bash_completion
    if [ -f "$loader" ]; then
        local name
        for name in brislo brislo-preview; do
            env XDG_DATA_DIRS="$prefix/share" BASH_COMPLETION_USER_DIR="$base/none" \
                bash -c '. "$1"; __load_completion "$2" && complete -p "$2"' _ "$loader" "$name" \
                >/dev/null 2>&1 || fail "bash-completion does not find the completion of $name"
        done
    else
        echo "SKIP: bash-completion is missing: its loading of the completion is not tried"
    fi
    local file=$folder/brislo-preview
    [ "$(complete_line "$folder/brislo" brislo '' | tr '\n' ' ')" = "cleannow --help --version " ] ||
        fail "brislo completes otherwise"
    [ "$(complete_line "$folder/brislo" brislo cleannow '')" = "" ] ||
        fail "brislo completes a word after cleannow"
    [ "$(complete_line "$file" brislo-preview --l)" = --lists ] || fail "--l is not --lists"
    [ "$(complete_line "$file" brislo-preview --ask '' | tr '\n' ' ')" = "sd phone both " ] ||
        fail "--ask does not complete the locations"
    [ "$(complete_line "$file" brislo-preview --ask = p)" = phone ] || fail "--ask=p is not phone"
    [ "$(complete_line "$file" brislo-preview --database "$prefix/sh")" = "$prefix/share" ] ||
        fail "--database does not complete a file name"
}

check_own() {
    prefix="$base/pre fix"
    install_into "$prefix"
    local installed=$prefix/lib/brislo phone="$base/phone" work="$base/work dir" home="$base/home"
    local folder=$home/.local/share/brislo
    mkdir -p "$work" "$home"
    make_phone "$phone"
    [ "$(id -u)" -ne 0 ] || as_nobody
    give "$prefix" "$phone" "$work" "$home"

    # The preview reads the starter database where there is none yet, and writes nothing.
    expect_preview_of_starter "$work" "preview" HOME="$home" EZX_ROOT="$phone"
    [ ! -e "$folder" ] || fail "the preview made the program folder $folder"

    # As for an install made by root, the program folder is the user's own: links to the
    # installed program beside the user's database, and nothing written into the installed folder.
    run "$work" HOME="$home" EZX_ROOT="$phone" -- cleannow
    expect_silent_success "cleannow"
    expect_cleaned_by_starter "$phone" "cleannow by the starter database"
    expect_links "$folder"
    expect_file_equal "$folder/av_db.cfg" "$source/data/av_db.cfg" \
        "the starter database is not in the program folder"
    [ ! -e "$installed/av_db.cfg" ] || fail "a database was written into the installed folder"

    # A user's own database survives a new install and is the one used; a relative EZX_ROOT is
    # taken from the folder the launcher is started in.
    printf '%s' "$own_database" >"$folder/av_db.cfg"
    install_into "$prefix"
    give "$prefix"
    rm -rf "$phone"
    make_phone "$work/phone 2"
    give "$work"
    expect_preview "$work" "preview by the user's database" HOME="$home" EZX_ROOT="phone 2" -- \
        "$work/phone 2/mmc/mmca1/a b/mine.junk" "$work/phone 2/mmc/mmca1/RECYCLER/"
    run "$work" HOME="$home" EZX_ROOT="phone 2" -- cleannow
    expect_silent_success "cleannow with the user's database"
    expect_cleaned_by_own_database "$work/phone 2" "cleannow by the user's database"
    [ "$(cat "$folder/av_db.cfg")" = "${own_database%$'\n'}" ] ||
        fail "the user's database was changed"

    # Without HOME, as a service may be started, an absolute XDG_DATA_HOME names the data home.
    make_phone "$work/phone 2"
    give "$work"
    run "$work" -u HOME XDG_DATA_HOME="$home/.local/share" EZX_ROOT="phone 2" -- cleannow
    expect_silent_success "cleannow without HOME"
    expect_cleaned_by_own_database "$work/phone 2" "cleannow without HOME"

    # Without a display the window cannot open: the program's one line and status come through.
    run "$work" HOME="$home" EZX_ROOT="phone 2" QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= --
    [ "$status" -eq 1 ] || fail "start without display: status $status"
    [ "$(wc -l <"$base/err")" -eq 1 ] && grep -q display "$base/err" ||
        fail "start without display printed: $(cat "$base/err")"

    expect_started_in "$folder" "$home"
}

# The database that an install into ~/.local kept in its installed folder, its program folder
# before, is taken over once into the program folder of the user's own, by that install's
# launcher and by one of an install made by root (a Debian package); one row per pair of
# installs, the first one's database there before the second one's launcher starts. The preview
# reads what brislo would use, and names it, but moves nothing.
check_takeover() {
    local home="$base/home" phone="$base/phone" work="$base/work" own shared
    own=$home/.local shared=$base/usr
    local folder=$home/.local/share/brislo old=$home/.local/lib/brislo/av_db.cfg
    local other_database=$'[DATABASE]\nDELETE = *.mp3\n'
    mkdir -p "$home" "$work"
    install_into "$own"
    install_into "$shared"
    # The Debian package's folder is root's, not the user's to write.
    chmod a-w "$shared/lib/brislo"
    [ "$(id -u)" -ne 0 ] || as_nobody
    local pair used kept snapshot
    for pair in ".local install, then itself again" ".local install, then the Debian package" \
        "the Debian package, then a .local install" ".local install with its database a link, then itself" \
        "both, then the Debian package"; do
        rm -rf "$folder" "$old" "$home/my types.cfg"
        make_phone "$phone"
        used=$old kept=
        case $pair in
        ".local install, then itself again") prefix=$own ;;
        ".local install, then the Debian package") prefix=$shared ;;
        "the Debian package, then a .local install") prefix=$own used=$folder/av_db.cfg ;;
        ".local install with its database a link, then itself") prefix=$own ;;
        "both, then the Debian package") prefix=$shared used=$folder/av_db.cfg kept=$old ;;
        esac
        if [ "$used" = "$old" ]; then
            if [[ $pair == *link* ]]; then
                printf '%s' "$own_database" >"$home/my types.cfg"
                ln -s "../../../my types.cfg" "$old"
            else
                printf '%s' "$own_database" >"$old"
            fi
        else
            mkdir -p "$folder"
            printf '%s' "$own_database" >"$folder/av_db.cfg"
        fi
        [ -z "$kept" ] || printf '%s' "$other_database" >"$kept"
        give "$home" "$phone" "$work"

        snapshot=$(state_of "$home")
        run_installed brislo-preview "$work" HOME="$home" -- --lists
        [ "$status" -eq 0 ] || fail "$pair: the preview ended with $status: $(cat "$base/err")"
        [ "$(head -n 1 "$base/out")" = "DATABASE: $used" ] ||
            fail "$pair: the preview read $(head -n 1 "$base/out"), not $used"
        [ "$(state_of "$home")" = "$snapshot" ] || fail "$pair: the preview changed the home folder"

        run "$work" HOME="$home" EZX_ROOT="$phone" -- cleannow
        expect_silent_success "$pair"
        expect_cleaned_by_own_database "$phone" "$pair"
        [ "$(cat "$folder/av_db.cfg")" = "${own_database%$'\n'}" ] ||
            fail "$pair: the program folder's database is not the user's"
        if [ -n "$kept" ]; then
            [ "$(cat "$kept")" = "${other_database%$'\n'}" ] || fail "$pair: $kept was changed"
        else
            [ ! -e "$old" ] && [ ! -L "$old" ] || fail "$pair: $old is still there"
        fi
        if [[ $pair == *link* ]]; then
            [ -L "$folder/av_db.cfg" ] &&
                [ "$(readlink -f "$folder/av_db.cfg")" = "$home/my types.cfg" ] ||
                fail "$pair: the database is not a link to the user's file"
        fi
        # Once taken over, the program folder's database stays the one used.
        make_phone "$phone"
        give "$phone"
        run "$work" HOME="$home" EZX_ROOT="$phone" -- cleannow
        expect_silent_success "$pair, again"
        expect_cleaned_by_own_database "$phone" "$pair, again"
    done
}

expect_links() {
    local folder=$1 name
    for name in brislo brislo-preview Brislo.png folder.png Dialog_Question_Mark.gif img; do
        [ -L "$folder/$name" ] && [ "$(readlink "$folder/$name")" = "$prefix/lib/brislo/$name" ] ||
            fail "$folder/$name is no link to the installed $name"
    done
}

check_shared() {
    prefix="$base/pre fix"
    install_into "$prefix"
    local installed=$prefix/lib/brislo phone="$base/phone" work="$base/work dir"
    local data="$base/data home" home="$base/home"
    local folder=$data/brislo
    mkdir -p "$work" "$data" "$home"
    make_phone "$phone"
    # The installed folder is not the user's to write (root never writes there anyway).
    chmod a-w "$installed"

    expect_preview_of_starter "$work" "preview before the first start" HOME="$home" \
        XDG_DATA_HOME="$data" EZX_ROOT="$phone"
    [ ! -e "$folder" ] || fail "the preview made the program folder $folder"

    run "$work" HOME="$home" XDG_DATA_HOME="$data" EZX_ROOT="$phone" -- cleannow
    expect_silent_success "cleannow"
    expect_cleaned_by_starter "$phone" "cleannow by the starter database"
    expect_links "$folder"
    [ -f "$folder/av_db.cfg" ] && [ ! -L "$folder/av_db.cfg" ] ||
        fail "no database of the user's own in $folder"
    expect_file_equal "$folder/av_db.cfg" "$source/data/av_db.cfg" "not the starter database"
    [ ! -e "$installed/av_db.cfg" ] || fail "a database was written into the installed folder"

    # The user's own database is used and kept. Links that an upgrade or a moved install made
    # stale are put right; the user's other files and links stay.
    printf '%s' "$own_database" >"$folder/av_db.cfg"
    rm "$folder/Brislo.png"
    ln -sfn "$base" "$folder/img"
    ln -s "$installed/dropped.png" "$folder/dropped.png"
    ln -s "$base/gone" "$folder/my link"
    echo notes >"$folder/notes.txt"
    make_phone "$phone"
    expect_preview "$work" "preview by the user's database" HOME="$home" XDG_DATA_HOME="$data" \
        EZX_ROOT="$phone" -- "$phone/mmc/mmca1/a b/mine.junk" "$phone/mmc/mmca1/RECYCLER/"
    run "$work" HOME="$home" XDG_DATA_HOME="$data" EZX_ROOT="$phone" -- cleannow
    expect_silent_success "second cleannow"
    expect_cleaned_by_own_database "$phone" "cleannow by the user's database"
    [ "$(cat "$folder/av_db.cfg")" = "${own_database%$'\n'}" ] ||
        fail "the user's database was changed"
    expect_links "$folder"
    [ ! -L "$folder/dropped.png" ] || fail "the link to a dropped picture is still there"
    [ -L "$folder/my link" ] && [ -f "$folder/notes.txt" ] || fail "the user's own files went"

    expect_started_in "$folder" "$home" XDG_DATA_HOME="$data"

    # The data home defaults to ~/.local/share, also when XDG_DATA_HOME is not absolute.
    make_phone "$phone"
    run "$work" HOME="$home" XDG_DATA_HOME="relative" EZX_ROOT="$phone" -- cleannow
    expect_silent_success "cleannow in the default data home"
    expect_cleaned_by_starter "$phone" "cleannow in the default data home"
    expect_links "$home/.local/share/brislo"

    # Without HOME, or with an empty one, the home is the user's in the password database: here
    # a stand-in for it, which knows this user and another one.
    local bin=$base/bin pw_home="$base/pw home" passwd=$base/passwd
    mkdir -p "$bin" "$pw_home"
    cat >"$bin/getent" <<STUB
#!/bin/sh
[ "\$#" -eq 2 ] && [ "\$1" = passwd ] || exit 2
exec awk -F: -v id="\$2" '\$3 == id { print; found = 1 } END { exit found ? 0 : 2 }' "$passwd"
STUB
    chmod 755 "$bin/getent"
    printf 'other:x:%s:%s::%s:/bin/sh\n' "$(($(id -u) + 1))" "$(id -g)" "$base/other" >"$passwd"
    printf 'me:x:%s:%s:Me,,,:%s:/bin/sh\n' "$(id -u)" "$(id -g)" "$pw_home" >>"$passwd"
    local without
    for without in "-u HOME" "HOME="; do
        make_phone "$phone"
        # shellcheck disable=SC2086 # the two words of -u HOME
        run "$work" $without XDG_DATA_HOME= PATH="$bin:$PATH" EZX_ROOT="$phone" -- cleannow
        expect_silent_success "cleannow with $without"
        expect_cleaned_by_starter "$phone" "cleannow with $without"
        expect_links "$pw_home/.local/share/brislo"
    done
    [ ! -e "$base/other" ] || fail "the home of another user was taken"
    # Only when the password database has no home for the user either, the launcher gives up,
    # in one line.
    : >"$passwd"
    run "$work" -u HOME XDG_DATA_HOME= PATH="$bin:$PATH" EZX_ROOT="$phone" -- cleannow
    [ "$status" -eq 1 ] || fail "without any home: exit status $status, not 1"
    [ ! -s "$base/out" ] || fail "without any home: printed on stdout: $(cat "$base/out")"
    [ "$(wc -l <"$base/err")" -eq 1 ] && grep -q '^brislo: HOME is not set' "$base/err" ||
        fail "without any home the launcher printed: $(cat "$base/err")"

    # An install by root for every user: another user gets a folder of their own.
    if [ "$(id -u)" -eq 0 ]; then
        chmod u+w "$installed"
        local user_home="$base/user home"
        mkdir -p "$user_home"
        make_phone "$phone"
        as_nobody
        give "$user_home" "$phone" "$work"
        run "$work" HOME="$user_home" XDG_DATA_HOME= EZX_ROOT="$phone" -- cleannow
        expect_silent_success "cleannow by another user"
        expect_cleaned_by_starter "$phone" "cleannow by another user"
        folder=$user_home/.local/share/brislo
        expect_links "$folder"
        [ "$(stat -c %U "$folder/av_db.cfg")" = nobody ] || fail "the database is not the user's"
        [ ! -e "$installed/av_db.cfg" ] || fail "a database was written into the installed folder"
        printf '%s' "$own_database" >"$folder/av_db.cfg"
        make_phone "$phone"
        give "$phone" "$folder/av_db.cfg"
        run "$work" HOME="$user_home" EZX_ROOT="$phone" -- cleannow
        expect_silent_success "second cleannow by another user"
        expect_cleaned_by_own_database "$phone" "second cleannow by another user"
        expect_started_in "$folder" "$user_home" XDG_DATA_HOME=

        # The real password database: without HOME the launcher takes nobody's home from it
        # (when that folder does not exist, nothing can be made there).
        local nobody_home
        nobody_home=$(getent passwd nobody | cut -d: -f6)
        if [ -n "$nobody_home" ] && [ ! -e "$nobody_home" ]; then
            run "$work" -u HOME XDG_DATA_HOME= EZX_ROOT="$phone" -- cleannow
            [ "$status" -eq 1 ] &&
                grep -qF "brislo: cannot make the program folder $nobody_home/" "$base/err" ||
                fail "without HOME nobody's home $nobody_home was not taken: $(cat "$base/err")"
        fi
    fi
}

# Every entry below the folders, one record each (names may hold line feeds), with its kind.
state_of() {
    find "$@" -printf '%p %y\0' 2>/dev/null | LC_ALL=C sort -z | tr '\0' '|'
}

# root_case NAME: makes the case's working folder $work (removed again by the run when $gone is
# set), its EZX_ROOT $value, the EZX_ROOT $handed that the program must see when the launcher
# starts it (the working folder's physical path and the value), the phone $root that names (empty:
# none, and the clean ends with 1, naming EZX_ROOT) and the decoys, phones where a launcher that
# takes the working folder wrongly would clean.
root_case() {
    local cases=$base/cases
    rm -rf "$cases" "$base/victim" "$base/victim.ref"
    mkdir -p "$cases"
    gone='' root='' decoys=()
    case $1 in
    plain)
        work=$cases/work value=phone root=$cases/work/phone handed=$cases/work/phone
        ;;
    absolute)
        work=$cases/work value=$cases/elsewhere/phone root=$value decoys=("$cases/work/phone")
        handed=$value
        ;;
    "trailing slashes")
        work=$cases/work value=phone// root=$cases/work/phone handed=$cases/work/phone//
        ;;
    "removed working folder")
        # Taken from "/", this value would name the victim.
        work=$cases/work value=${base#/}/victim gone=yes handed=$value
        ;;
    "line feed at the end")
        work=$cases/work$'\n' value=phone root=$work/phone decoys=("$cases/work/phone")
        handed=$work/phone
        ;;
    "line feeds and blanks")
        work=$cases/$' a\n\nb \n\n' value=" pho ne " root="$work/ pho ne " handed=$root
        decoys=("$cases/ a/ pho ne " "$work/pho ne" "$work/phone")
        ;;
    "through a link")
        mkdir -p "$cases/deep/real"
        ln -s deep/real "$cases/link"
        work=$cases/link value=../phone root=$cases/deep/phone decoys=("$cases/phone")
        handed=$cases/deep/real/../phone
        ;;
    esac
    mkdir -p "$work"
    [ -z "$root" ] || make_phone "$root"
    local decoy
    for decoy in "${decoys[@]}"; do make_phone "$decoy"; done
    make_phone "$base/victim"
    echo "keep me" >"$base/victim/mmc/mmca1/a b/OLD.TMP"
    cp -a "$base/victim" "$base/victim.ref"
}

# run_in_case COMMAND...: starts COMMAND cleannow in the case's working folder (removing it first
# where the case says so) with the case's EZX_ROOT.
run_in_case() {
    set +e
    (cd "$work" && { [ -z "$gone" ] || rmdir -- "$PWD"; } &&
        exec env HOME="$base/home" XDG_DATA_HOME="$base/data" EZX_ROOT="$value" "$@" cleannow) \
        >"$base/out" 2>"$base/err"
    status=$?
    set -e
}

# The bytes of a string as strace prints them with -xx: "\x61\x62".
strace_bytes() {
    printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n' | sed 's/../\\x&/g'
}

# The EZX_ROOT of the last program the traced launcher started (the program itself, which starts
# nothing that changes it).
handed_root() {
    local pattern
    pattern=$(strace_bytes EZX_ROOT= | sed 's/\\/\\\\/g')
    grep -o "\"${pattern}[^\"]*\"" "$base/trace" | tail -n 1
}

check_roots() {
    prefix="$base/pre fix"
    install_into "$prefix"
    mkdir -p "$base/home" "$base/data"
    # The bare program reads the database beside it: the same starter one the launcher gives.
    cp "$prefix/share/brislo/starter/av_db.cfg" "$prefix/lib/brislo/av_db.cfg"
    local tracer=()
    if command -v strace >/dev/null; then
        # In a build with AddressSanitizer its leak check cannot work in a traced process and
        # makes the clean fail at its end; the bare program's untraced runs check for leaks.
        tracer=(env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -xx -v -s 65536 -e trace=execve
            -o "$base/trace")
    else
        echo "SKIP: strace is missing (Debian package strace): the EZX_ROOT handed on is not seen"
    fi
    local name launcher bare
    local expected
    for name in plain absolute "trailing slashes" "removed working folder" \
        "line feed at the end" "line feeds and blanks" "through a link"; do
        root_case "$name"
        expected=0
        [ -n "$root" ] || expected=1
        run_in_case "$prefix/lib/brislo/brislo"
        [ "$status" -eq "$expected" ] ||
            fail "$name: the bare program ended with $status: $(cat "$base/err")"
        [ "$expected" -eq 0 ] || grep -q "^brislo: EZX_ROOT '" "$base/err" ||
            fail "$name: the bare program did not name EZX_ROOT: $(cat "$base/err")"
        bare=$(state_of "$base/cases" "$base/victim")
        if [ -n "$root" ]; then
            expect_cleaned_by_starter "$root" "$name: the bare program"
        fi

        root_case "$name"
        run_in_case "${tracer[@]}" "$prefix/bin/brislo"
        [ "$status" -eq "$expected" ] ||
            fail "$name: the launcher ended with $status: $(cat "$base/err")"
        launcher=$(state_of "$base/cases" "$base/victim")
        [ "$launcher" = "$bare" ] ||
            fail "$name: the launcher left"$'\n'"$launcher"$'\n'"the bare program"$'\n'"$bare"
        diff -r "$base/victim.ref" "$base/victim" >/dev/null ||
            fail "$name: the launcher changed the folder outside the phone"
        if ((${#tracer[@]})); then
            [ "$(handed_root)" = "\"$(strace_bytes "EZX_ROOT=$handed")\"" ] ||
                fail "$name: the launcher handed on $(handed_root), not EZX_ROOT=$handed"
        fi
    done
}

case $case in
tree) check_tree ;;
roots) check_roots ;;
own) check_own ;;
takeover) check_takeover ;;
shared) check_shared ;;
*) fail "unknown case $case" ;;
esac
echo "PASS: $case"
