# Sourced by scripts/test and scripts/rebuild-times. children_cpu prints the CPU time (user and system),
# in hundredths of a second, used so far by the calling script's finished child processes and theirs: a
# step run in the foreground counts once it ends. On a machine shared with other work the wall time
# varies; the CPU time is what a machine with fewer cores would have to spend.
children_cpu() {
    local stat fields
    stat=$(</proc/$$/stat)
    read -ra fields <<<"${stat##*) }"
    # cutime and cstime, fields 16 and 17 of the whole line, in clock ticks.
    echo $(((fields[13] + fields[14]) * 100 / $(getconf CLK_TCK)))
}
