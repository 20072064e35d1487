// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

/* Runs a command and prints its peak resident memory in kilobytes on
   standard error, as "peak_memory: N". The peak a parent learns from wait4
   includes what the child held between fork and exec, a copy of the
   parent's: from this small process that is next to nothing, from a
   benchmark script that holds large test files it would be that script's
   size. Exits with the command's status.
   Usage: peak_memory COMMAND [ARGUMENT...] */

#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        fputs("usage: peak_memory COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        perror("peak_memory: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        perror("peak_memory: exec");
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) {
        perror("peak_memory: wait4");
        return 2;
    }
    fprintf(stderr, "peak_memory: %ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
