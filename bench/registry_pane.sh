#!/usr/bin/env bash
# The registry view on large keys beside the standard tools, in one run: listing a key with
# 100,000 values and one with 100,000 subkeys into a real pane (beside `ls -l` of 100,000 files
# and `sqlite3` selecting the rows), counting the hive, and copying the 100,000-key subtree in one
# transaction (beside `cp -a` of 100,000 empty folders and `sqlite3` inserting 100,000 rows in one
# transaction). Release build; the store and folders live in a scratch folder removed at the end.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/bench/gemeinsam.sh"
anzahl=${1:-100000}
bench_bauen bench_registry_pane
command -v sqlite3 >/dev/null || { echo "sqlite3 fehlt (apt-get install sqlite3)"; exit 1; }

tmp=$(mktemp -d /tmp/orbelane-bench-registry.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
db="$tmp/registry.db"
"$build/bench/bench_registry_pane" "$db" "$anzahl" >/dev/null # fills the store

# The bench's own figures: the best of three runs each.
declare -A eigen
for _ in 1 2 3; do
    while read -r was sekunden _; do
        if [ -z "${eigen[$was]:-}" ] || awk -v a="$sekunden" -v b="${eigen[$was]}" 'BEGIN { exit !(a < b) }'; then
            eigen[$was]=$sekunden
        fi
    done < <("$build/bench/bench_registry_pane" "$db" "$anzahl")
done

mkdir -p "$tmp/dateien" "$tmp/ordner"
(cd "$tmp/dateien" && seq -f "f%.0f" 1 "$anzahl" | xargs touch)
(cd "$tmp/ordner" && seq -f "o%.0f" 1 "$anzahl" | xargs mkdir)
ls_zeit=$(best ls -l "$tmp/dateien")
sql_werte=$(best sqlite3 "$db" "SELECT w.name, w.typ FROM werte w JOIN schluessel s ON s.id = w.schluessel WHERE s.pfad = 'hkey_local_machine\\bench\\werte' ORDER BY w.nr")
sql_schluessel=$(best sqlite3 "$db" "SELECT name FROM schluessel WHERE eltern = (SELECT id FROM schluessel WHERE pfad = 'hkey_local_machine\\bench\\schluessel') ORDER BY pfad")
cp_kopie() { rm -rf "$tmp/kopie"; cp -a "$tmp/ordner" "$tmp/kopie"; }
cp_zeit=$(best cp_kopie)
awk -v n="$anzahl" -v q="'" 'BEGIN {
    print "CREATE TABLE t (id INTEGER PRIMARY KEY, eltern INTEGER, name TEXT, pfad TEXT UNIQUE);"
    print "BEGIN;"
    for (i = 1; i <= n; i++)
        printf "INSERT INTO t (eltern, name, pfad) VALUES (1, %sK%d%s, %skopie/k%d%s);\n", q, i, q, q, i, q
    print "COMMIT;"
}' >"$tmp/einfuegen.sql"
sql_einfuegen() { rm -f "$tmp/leer.db"; sqlite3 "$tmp/leer.db" <"$tmp/einfuegen.sql"; }
sql_zeit=$(best sql_einfuegen)

zeile() { awk -v w="$1" -v a="$2" -v n="$3" -v b="$4" 'BEGIN { printf "%-36s %7.3f s   %-24s %7.3f s   ratio %5.2f\n", w, a, n, b, (b > 0 ? a / b : 0) }'; }
echo "registry view, $anzahl entries (best of 3)"
zeile "pane: key with values" "${eigen[liste_werte]}" "ls -l" "$ls_zeit"
zeile "pane: key with values" "${eigen[liste_werte]}" "sqlite3 select" "$sql_werte"
zeile "pane: key with subkeys" "${eigen[liste_schluessel]}" "ls -l" "$ls_zeit"
zeile "pane: key with subkeys" "${eigen[liste_schluessel]}" "sqlite3 select" "$sql_schluessel"
printf "%-36s %7.3f s\n" "RegistryInfoLesen over the hive" "${eigen[info]}"
zeile "RegistryKopieren subtree" "${eigen[kopieren]}" "cp -a (folders)" "$cp_zeit"
zeile "RegistryKopieren subtree" "${eigen[kopieren]}" "sqlite3 insert (1 tx)" "$sql_zeit"
