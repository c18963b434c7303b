#!/bin/sh
# Writes the dynamic list a layer library is linked with: every global data symbol its objects define except
# vtables, VTTs, construction vtables, type infos and their names. Everything left out, functions included,
# is bound to the library's own definition when it is linked; the listed variables stay preemptible, so that
# a program that copies one into itself (as a position-independent program does with the variables it uses)
# and the library share that copy.
#
#   preemptible-data-list.sh LIST OBJECT...
set -eu
list=$1
shift
{
    echo "{"
    nm -g --defined-only -P "$@" |
        awk '$2 ~ /^[BDRVuGSC]$/ && $1 !~ /^_ZT[ISVTC]/ && $1 !~ /:$/ { print "  " $1 ";" }' | sort -u
    echo "};"
} >"$list.new"
mv "$list.new" "$list"
