#!/bin/bash
# The printed reports from a real window, in parts that run as tests of
# their own (the printing parts side by side, each on a copy of what the
# first one left):
#   sessions  on a fresh sample school two pupils take test 2 (Иванов И.
#             abandons it after a right and a wrong answer, Петрова А.
#             finishes it); the school with their session log is left in
#             BUILD-DIR/printed-reports-school for the other parts;
#   file, pdf, cups  the teacher opens "Статистика", prints the results list
#             and both sessions with F5 to one printer port:
#     file:PATH  the bytes of the three reports, byte for byte; then, with
#                the log as the printer, nothing at all;
#     pdf:DIR    three designed PDF documents (DejaVu Sans) naming the
#                reports' pupils, each told in a box, each page rendering;
#     cups:NAME  a raw queue of a CUPS server of the test's own gets the same
#                bytes as file: (only as root with cupsd installed; otherwise
#                skipped with the reason, exit code 77).
# Each printing part also checks that the statistics left the session log as
# the pupils wrote it.
#
#   bash zunta_printed_reports.sh BUILD-DIR sessions|file|pdf|cups
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

# cups_unavailable: why the private CUPS server cannot run here; nothing
# when it can.
cups_unavailable() {
  [ "$(id -u)" -eq 0 ] || { echo "not root"; return; }
  for program in /usr/sbin/cupsd /usr/lib/cups/daemon/cups-exec; do
    [ -x $program ] || { echo "$program is not installed (package cups-daemon)"; return; }
  done
  command -v lpadmin >/dev/null || { echo "lpadmin is not installed (package cups-client)"; return; }
  getent passwd lp >/dev/null || { echo "there is no user lp to run the jobs"; return; }
}

if [ "${1:-}" != "--inside" ]; then
  usage="usage: zunta_printed_reports.sh BUILD-DIR sessions|file|pdf|cups"
  take_build_folder "${1:-}" "$usage"
  part=${2:?$usage}
  me="$me $part"
  shared=$build/printed-reports-school
  case $part in
    sessions)
      need_built "$build" zunta zunta-sample
      need_tools xvfb-run xdotool timeout od iconv
      ;;
    file | pdf | cups)
      need_built "$build" zunta
      need_tools xvfb-run xdotool timeout cmp od iconv pdftotext pdffonts pdftoppm
      [ -f "$shared/Statist.prn" ] || fail "no sessions in $shared: the sessions part runs first"
      ;;
    *) fail "$usage" ;;
  esac
  if [ "$part" = cups ]; then
    why=$(cups_unavailable)
    if [ -n "$why" ]; then
      echo "$me: not checked: $why"
      exit 77
    fi
  fi
  make_work_folder
  chmod 0755 "$work"  # the private CUPS server's jobs run as lp
  if [ "$part" = sessions ]; then
    mkdir "$work/school"
    make_school "$work/school"
  else
    cp -r "$shared" "$work/school" || fail "cannot copy $shared"
  fi
  run_inside_x 110 "$build/zunta" "$work" "$part" "$shared"
fi

zunta=$2
work=$3
part=$4
shared=$5
me="$me $part"
# Lengths below count characters.
export LC_ALL=C.UTF-8
school=$work/school
unset ZUNTA_PRINTER CUPS_SERVER

press_pause=0.3

# leave_zunta: leaves through the main menu's exit item (finish_zunta).
leave_zunta() {
  press End Return
  finish_zunta
}

# The teacher opens the results of test 2 in class 5А and prints them, then
# each of the two sessions, and goes back to the main menu.
report_box=
print_everything() {
  press Return                     # the empty teacher password
  press Down Down Down Down Return # "Статистика"
  press Return                     # class 5А
  press Down Return                # test 2
  # A PDF file written is told in a box ($report_box: the key that closes it).
  press F5 Return $report_box      # the results list; the printer is ready
  press Return                     # Иванов И.: his session
  press F5 Return $report_box
  press Escape End Return          # the session's menu: "Выход"
  press Down Return                # Петрова А.: her session
  press F5 Return $report_box
  press Escape End Return
  press Escape End Return          # the results' menu: "Выход"
  press Escape                     # the test chooser
  press Escape                     # the class list
}

cd "$work" || fail "no work folder"
log=$school/Statist.prn

# --- Two pupils take test 2: 7 x 8, minutes in an hour, an even number.
if [ "$part" = sessions ]; then
  start_zunta "$school"
  press Return Return Return       # "Выполнять задания", 5А, Иванов И.
  press Down Return Return         # test 2; its message item
  type_text 56
  press Return Return              # right; the box
  type_text 61
  press Return Return              # wrong; the box
  press Escape Down Return Return  # the session menu: abort; "Да"
  press Return Return Down Return  # "Выполнять задания", 5А, Петрова А.
  press Down Return Return         # test 2; its message item
  type_text 56
  press Return Return
  type_text 60
  press Return Return
  press Return Return              # the first of the shuffled choices; the box
  press Return                     # the mark
  leave_zunta
fi

# --- What the log holds: the records' layouts, with the stamps and the
# shuffled choice of Петрова left open. Checked after the pupils, read again
# by each printing part for the reports it expects.
[ -f "$log" ] || fail "the pupils left no session log"
hex=$(od -An -tx1 -v "$log" | tr -d ' \n')
cp866_hex() { printf '%s' "$1" | iconv -f UTF-8 -t CP866 | od -An -tx1 -v | tr -d ' \n'; }
ivanov=$(cp866_hex "Иванов И. (5А)")
petrova=$(cp866_hex "Петрова А. (5А)")
# Start (length, 1A, name and class, test 2, stamp), right, wrong "61", abort
# with its stamp; then Петрова's start, two right answers, the third, the mark.
case $hex in
  0f1a${ivanov}02????????????????????????010103023631011b????????????????????????101a${petrova}02????????????????????????01010101*) ;;
  *) fail "unexpected session log: $hex" ;;
esac
third=${hex:166}
third=${third%??????????????????????????????}  # without the mark record
case $third in
  0101) third_answer=right third_text="" mark=5 ;;
  020237) third_answer=wrong third_text=7 mark=4 ;;
  03023135) third_answer=wrong third_text=15 mark=4 ;;
  *) fail "unexpected third answer of Петрова: $third in $hex" ;;
esac
[ "${hex: -30:6}" = "020c3$mark" ] || fail "Петрова's mark is not $mark: $hex"

# The school the pupils left, for the printing parts: whole or not at all.
if [ "$part" = sessions ]; then
  rm -rf "$shared" "$shared.new"
  { cp -r "$school" "$shared.new" && mv "$shared.new" "$shared"; } || fail "cannot leave the school in $shared"
  echo "$me: passed"
  exit 0
fi
cp "$log" "$work/log-before"

# stamp OFFSET FORMAT: the day, month, two-digit year, hour and minute of the
# stamp at OFFSET in the log, through FORMAT.
stamp() {
  local -a w
  read -r -a w <<<"$(od -An -tu2 --endian=little -j "$1" -N 12 "$log")"
  # shellcheck disable=SC2059
  printf "$2" "${w[0]}" "${w[1]}" $((w[2] % 100)) "${w[3]}" "${w[4]}"
}
log_size=$(stat -c %s "$log")
ivanov_start=17
ivanov_end=37
petrova_start=67
petrova_end=$((log_size - 12))
day() { stamp "$1" '%02d.%02d.%02d%.0s%.0s'; }  # hour and minute not shown
started() { stamp "$1" 'Начало работы: %02d.%02d.%02d  в %02d:%02d'; }
ended() { stamp "$1" 'Конец работы:  %02d.%02d.%02d  в %02d:%02d'; }

# --- The three reports as the printer is to get them (UTF-8 here, cp866 on paper).
name_column() {
  local name=$1
  while [ ${#name} -lt 27 ]; do name+=" "; done
  printf '%s' "$name"
}
ESC=$'\e' CRLF=$'\r\n' FF=$'\f'
results_report="${ESC}E5А /Контрольная  2${ESC}F${CRLF}${CRLF}"
results_report+="$(name_column "Иванов И.")    Отметка: П  от $(day $ivanov_start)${CRLF}"
results_report+="$(name_column "Петрова А.")    Отметка: $mark  от $(day $petrova_start)${CRLF}"
results_report+="Сидоров К.${CRLF}"
results_report+="${FF}${CRLF}"
ivanov_report="${CRLF}${ESC}E$(name_column "Иванов И.")5А${CRLF}"
ivanov_report+="Контрольная  2${ESC}F${CRLF}"
ivanov_report+="$(started $ivanov_start)${CRLF}${CRLF}"
ivanov_report+="Ход выполнения работы:${CRLF}"
ivanov_report+=" Вопрос  1    выполнен  ПРАВИЛЬНО${CRLF}"
ivanov_report+=" Вопрос  2    выполнен НЕПРАВИЛЬНО${CRLF}"
ivanov_report+="   Неправильный ответ: 61${CRLF}"
ivanov_report+="${CRLF}$(ended $ivanov_end)${CRLF}"
ivanov_report+="Работа ПРЕРВАНА !${CRLF}${CRLF}"
petrova_report="${CRLF}${ESC}E$(name_column "Петрова А.")5А${CRLF}"
petrova_report+="Контрольная  2${ESC}F${CRLF}"
petrova_report+="$(started $petrova_start)${CRLF}${CRLF}"
petrova_report+="Ход выполнения работы:${CRLF}"
petrova_report+=" Вопрос  1    выполнен  ПРАВИЛЬНО${CRLF}"
petrova_report+=" Вопрос  2    выполнен  ПРАВИЛЬНО${CRLF}"
if [ $third_answer = right ]; then
  petrova_report+=" Вопрос  3    выполнен  ПРАВИЛЬНО${CRLF}"
else
  petrova_report+=" Вопрос  3    выполнен НЕПРАВИЛЬНО${CRLF}"
  petrova_report+="   Неправильный ответ: $third_text${CRLF}"
fi
petrova_report+="${CRLF}$(ended $petrova_end)${CRLF}"
petrova_report+="Отметка за работу: $mark${CRLF}${CRLF}"
printf '%s' "$results_report$ivanov_report$petrova_report" | iconv -f UTF-8 -t CP866 >"$work/expected.prn" ||
  fail "cannot encode the expected reports"

# start_cups DIR: a cupsd with its configuration, spool, logs and socket in
# DIR and nothing of the machine's; its queues copy every job to DIR/out/NAME.
start_cups() {
  local d=$1
  mkdir -p "$d"/spool "$d"/tmp "$d"/cache "$d"/state "$d"/ssl "$d"/log "$d"/bin/backend "$d"/bin/daemon "$d"/out
  chmod 0755 "$d"
  chmod 0777 "$d/out"
  chmod 01777 "$d/tmp"
  ln -s /usr/lib/cups/daemon/cups-exec "$d/bin/daemon/cups-exec"
  # shellcheck disable=SC2016  # the backend's own expansions, run by cupsd
  printf '%s\n' '#!/bin/sh' '[ $# -eq 0 ] && exit 0' 'out="${DEVICE_URI#capture:}"' \
    'if [ $# -ge 6 ]; then cat "$6" >> "$out"; else cat >> "$out"; fi' >"$d/bin/backend/capture"
  chmod 0700 "$d/bin/backend/capture"  # 0700: the backend runs as root
  printf '%s\n' "LogLevel warn" "Listen $d/cups.sock" "Browsing No" "BrowseLocalProtocols none" "DefaultShared No" \
    "WebInterface No" "DefaultAuthType None" "<Location />" "Order allow,deny" "Allow from all" "</Location>" \
    "<Policy default>" "<Limit All>" "Order allow,deny" "Allow from all" "</Limit>" "</Policy>" >"$d/cupsd.conf"
  printf '%s\n' "ServerRoot $d" "RequestRoot $d/spool" "TempDir $d/tmp" "CacheDir $d/cache" "StateDir $d/state" \
    "ServerKeychain $d/ssl" "ServerBin $d/bin" "Printcap $d/printcap" "AccessLog $d/log/access_log" \
    "ErrorLog $d/log/error_log" "PageLog $d/log/page_log" "CreateSelfSignedCerts no" "FileDevice Yes" \
    "User lp" "Group lp" "SystemGroup root" >"$d/cups-files.conf"
  /usr/sbin/cupsd -f -c "$d/cupsd.conf" -s "$d/cups-files.conf" </dev/null >"$d/log/cupsd.out" 2>&1 &
  cups_pid=$!
  for _ in $(seq 1 100); do
    # lpstat -r ends with 0 either way: its words tell.
    lpstat -h "$d/cups.sock" -r 2>/dev/null | grep -q "is running" && return 0
    kill -0 $cups_pid 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# The text a report's lines give on paper: no control codes, the empty lines
# above and below the print taken away.
paper_text() {
  printf '%s' "$1" | tr -d '\r\f' | sed "s/${ESC}[EF]//g" | awk 'NF { seen = 1 } seen' |
    sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
}
case $part in
  # --- file: the raw bytes.
  file)
    export ZUNTA_PRINTER=file:$work/printed.prn
    start_zunta "$school" /T
    print_everything
    leave_zunta
    [ -f "$work/printed.prn" ] || fail "nothing was printed"
    cmp "$work/printed.prn" "$work/expected.prn" >&2 ||
      fail "the reports differ: $(od -c "$work/printed.prn" | head -40)"
    # A printer that is a file of the data folder (here the log, named in
    # another capitalisation) is not ready: each report is cancelled at its
    # not-ready box, the log stays as it was (checked below), and zunta says
    # why on standard error, once.
    export ZUNTA_PRINTER=file:statist.prn
    start_zunta "$school" /T
    press Return                     # the empty teacher password
    press Down Down Down Down Return # "Статистика"
    press Return Down Return         # class 5А, test 2
    press F5 Return Escape           # the results list: its not-ready box; Cancel
    press F5 Return Escape           # once more
    press Escape End Return          # the results' menu: "Выход"
    press Escape Escape              # the test chooser, the class list
    leave_zunta
    told=$(grep -c 'statist.prn - это файл данных zunta statist.prn' "$work/stderr.txt")
    [ "$told" -eq 1 ] || fail "zunta said $told times why it does not print: $(cat "$work/stderr.txt")"
    ;;
  # --- pdf: one document per report in the folder.
  pdf)
    mkdir "$work/pdf"
    export ZUNTA_PRINTER=pdf:$work/pdf
    start_zunta "$school" /T
    report_box=Return
    print_everything
    leave_zunta
    # Named after class, test and the day of printing; later reports of the day
    # get a number.
    count=$(find "$work/pdf" -name '*.pdf' | wc -l)
    [ "$count" -eq 3 ] || fail "$count documents instead of 3: $(ls "$work/pdf")"
    first=$(cd "$work/pdf" && ls 5А_контрольная_02_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9].pdf 2>/dev/null)
    [ -n "$first" ] || fail "no document named after class, test and day: $(ls "$work/pdf")"
    stem=${first%.pdf}
    pdfs=("$work/pdf/$stem.pdf" "$work/pdf/${stem}_2.pdf" "$work/pdf/${stem}_3.pdf")
    reports=("$results_report" "$ivanov_report" "$petrova_report")
    for i in 0 1 2; do
      pdf=${pdfs[$i]}
      [ -f "$pdf" ] || fail "no $pdf among: $(ls "$work/pdf")"
      # The designed report: its heading and the pupils of the line printer's report.
      text=$(pdftotext -enc UTF-8 "$pdf" -)
      heading=$([ "$i" -eq 0 ] && echo "Результаты контрольной 2" || echo "Ход выполнения контрольной 2")
      for wanted in "$heading" "Класс: 5А" "Страница 1 из 1"; do
        grep -qF "$wanted" <<<"$text" || fail "$pdf lacks \"$wanted\": $text"
      done
      for pupil in "Иванов И." "Петрова А."; do
        if grep -qF "$pupil" <<<"$(paper_text "${reports[$i]}")"; then
          grep -qF "$pupil" <<<"$text" || fail "$pdf lacks $pupil: $text"
        fi
      done
      fonts=$(pdffonts "$pdf" | tail -n +3 | awk '{ sub(/^[A-Z][A-Z][A-Z][A-Z][A-Z][A-Z][+]/, "", $1); print $1 }' | sort -u | tr '\n' ' ')
      [ "$fonts" = "DejaVuSans DejaVuSans-Bold " ] || fail "$pdf uses the fonts $fonts"
      pdftoppm -r 50 -png -f 1 -l 1 "$pdf" "$work/page$i" || fail "$pdf does not render"
      [ -s "$work/page$i-1.png" ] || fail "$pdf rendered no page"
    done
    ;;
  # --- cups: a raw queue of a private CUPS server.
  cups)
    cups=$work/cups
    start_cups "$cups" || fail "the private server did not start: $(cat "$cups"/log/*)"
    trap 'kill $cups_pid 2>/dev/null; wait $cups_pid 2>/dev/null' EXIT
    lpadmin -h "$cups/cups.sock" -p dotmatrix -v "capture:$cups/out/dotmatrix" -E 2>/dev/null ||
      fail "cannot add the raw queue"
    export CUPS_SERVER=$cups/cups.sock ZUNTA_PRINTER=cups:dotmatrix
    start_zunta "$school" /T
    print_everything
    leave_zunta
    for _ in $(seq 1 100); do
      [ "$(lpstat -h "$cups/cups.sock" -W completed -o dotmatrix 2>/dev/null | wc -l)" -ge 3 ] && break
      sleep 0.1
    done
    [ -f "$cups/out/dotmatrix" ] || fail "the queue got nothing: $(cat "$cups/log/error_log" 2>/dev/null)"
    cmp "$cups/out/dotmatrix" "$work/expected.prn" >&2 ||
      fail "the queue got other bytes: $(od -c "$cups/out/dotmatrix" | head -40)"
    jobs=$(lpstat -h "$cups/cups.sock" -W completed -o dotmatrix | wc -l)
    [ "$jobs" -eq 3 ] || fail "$jobs jobs instead of one per report"
    ;;

esac

cmp -s "$log" "$work/log-before" || fail "the statistics changed the session log"
echo "$me: passed"
