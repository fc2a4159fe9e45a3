#!/usr/bin/env bash
# Runs veltrane-search with pinyin patterns (-p) and readings (-r) as a shell user would: the bytes
# of both streams and the exit status. The arguments are the command that runs the companion:
#   companion_pinyin.sh build/cli/veltrane-search
#   companion_pinyin.sh wine DIR/veltrane-search.exe
set -u
# UTF-8 for the arguments' tone marks; the Linux program reads UTF-8 in the C locale too, and Wine
# turns the arguments into UTF-16 by the locale's character set.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/companion_checks.sh"

not_found=$'veltrane-search: 对不起，没有找到任何相关内容!\n'
yi_dao=$'一刀两断\n一刀切\n一刀两段\n'
# Every 'yi dao': 一刀 and 揖盗.
check toneless 0 "$yi_dao"$'揖盗开门\n' '' -p 'yi dao x x'
check tone-marks 0 "$yi_dao" '' -p 'yī dāo x x'
check tone-numbers-any-case 0 "$yi_dao" '' --pinyin 'YI1 Dao1 X x'
check combining-marks 0 "$yi_dao" '' -p $'yi\u0304 da\u0304o x x'
check ideographic-spaces 0 "$yi_dao" '' -p $'\u3000yī\u3000\u3000dāo x\tx '
check character-and-syllable 0 "$yi_dao" '' -p '一 dao x x'
check other-third-tone 1 '' "$not_found" -p 'yi3 dao x x'
check neutral-tone-five 0 $'胡里胡涂\n糊里糊涂\n' '' -p 'hu li5 hu tu'
check neutral-tone-zero 0 $'胡里胡涂\n糊里糊涂\n' '' -p 'hu li0 hu tu'
check neutral-tone-only 1 '' "$not_found" -p 'hu li3 hu tu'
check question-mark 0 $'初生犊?\n' '' -p 'chu sheng du ?'
check three-elements-open-fourth 0 $'安乐窝\n' '' -p 'an le wo x'
check three-elements-known-fourth 0 $'调三窝四\n条三窝四\n' '' -p 'x x wo1 si'
check readings 0 $'安乐窝\tān lè wō\n调三窝四\ttiáo sān wō sì\n条三窝四\ttiáo sān wō sì\n' '' \
  -r 'xx窝x'
check readings-pinyin 0 $'一刀切\tyī dāo qiē\n' '' -pr 'yi dao qie x'
check readings-punctuation 0 $'此一时，彼一时\tcǐ yī shí ， bǐ yī shí\n' '' --readings -p 'ci yi shi ，'

# contains NAME PATTERN WANTED UNWANTED: the list holds the idiom WANTED and not UNWANTED.
contains() {
  run -p "$2" || fail "$1: status $? for -p '$2'"
  grep -qx "$3" "$tmp/out" || fail "$1: -p '$2' does not list $3"
  ! grep -qx "$4" "$tmp/out" || fail "$1: -p '$2' lists $4"
}
contains zhang 'zhang x x x' 长幼尊卑 长安道上
contains chang 'chang x x x' 长安道上 长幼尊卑
contains zhong 'zhong nan x x' 重男轻女 重蹈覆辙
contains chong 'chong dao x x' 重蹈覆辙 重男轻女
contains yi-spoken-fourth 'yi4 x x x' 一帆风顺 衣冠楚楚
contains yi-own-tone 'yi1 fan1 x x' 一帆风顺 一反常态
contains yi-spoken-second 'yi2 x x x' 一刀两断 以德报怨
contains bu-spoken-second 'bu2 qu bu nao' 不屈不挠 布衣之交
contains bu-not-third 'bu3 x x x' 补过饰非 不屈不挠
contains v-for-u 'lv4 x x x' 绿肥红瘦 驴唇马嘴
contains u-diaeresis 'LǛ x x x' 绿肥红瘦 驴唇马嘴

# The same pattern written in the other ways gives the same list.
run -p 'lü4 x x x' && cp "$tmp/out" "$tmp/lv" || fail "lü4: status"
for written in 'lv4 x x x' 'lǜ x x x' 'LV4 X X X'; do
  run -p "$written"
  cmp -s "$tmp/lv" "$tmp/out" || fail "'$written' lists other idioms than 'lü4 x x x'"
done

# 'x x bu x' lists every idiom of xx不x and besides them exactly those whose third character reads
# bu but is not 不, all in table order.
run 'xx不x' && cp "$tmp/out" "$tmp/characters" || fail "xx不x: status"
run -r -p 'x x bu x' && cp "$tmp/out" "$tmp/pinyin" || fail "x x bu x: status"
while IFS=$'\t' read -r idiom reading; do
  read -r _ _ third _ <<<"$reading"
  if [ "${idiom:2:1}" = 不 ] || [[ ! $third =~ ^b[uúǔùū]$ ]]; then echo "$idiom"; fi
done <"$tmp/pinyin" >"$tmp/third"
cmp -s "$tmp/third" "$tmp/characters" ||
  fail "x x bu x: the idioms with 不 third are not those of xx不x, or others do not read bu"
[ "$(wc -l <"$tmp/pinyin")" -gt "$(wc -l <"$tmp/characters")" ] ||
  fail "x x bu x: no idiom whose third character reads bu but is not 不 (卜, 补 ...)"

# With -r the idioms are those listed without it, each with its reading.
run -r 'xx不x'
cut -f1 "$tmp/out" | cmp -s - "$tmp/characters" || fail "-r xx不x: other idioms than xx不x"

try_help=$'\nTry \'veltrane-search --help\'.\n'
bad() {
  echo "veltrane-search: '$1' is neither a pinyin syllable, a character nor x (write one of them" \
    "for each of the four positions, separated by spaces)"
}
count() {
  echo "veltrane-search: the pinyin pattern '$1' has $2 positions, not 4 (separate them by spaces)"
}
check joined-wildcards 2 '' "$(bad xx)"$'\n' -p 'yi dao xx'
check not-a-syllable 2 '' "$(bad qzx)"$'\n' -p 'qzx x x x'
check two-tones 2 '' "$(bad dāo1)"$'\n' -p 'yi dāo1 x x'
check joined-syllables 2 '' "$(bad yidao)"$'\n' -p 'yidao x x'
check three-positions 2 '' "$(count 'yi dao x' 3)"$'\n' -p 'yi dao x'
check five-positions 2 '' "$(count 'yi dao x x x' 5)"$'\n' -p 'yi dao x x x'
check empty 2 '' $'veltrane-search: 输入不能为空!\n' -p '  '
check all-open 2 '' $'veltrane-search: 非法输入!\n' -p 'x X x x'
check window-text 2 '' \
  "veltrane-search: --window-text cannot go with -p or -r: the window shows neither pinyin nor readings$try_help" \
  --window-text -p 'yi dao x x'

checks_done "companion pinyin"
