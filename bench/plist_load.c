// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// libplist's bare load of an XML property list: the file read and parsed into
// libplist's tree. The process then ends without freeing the tree, as the
// read-only commands of corvale end; with --free it frees it first, as a
// program that goes on would (and as an in-process measure of parse and free
// counts it). The yardstick of scripts/bench-report.
// Usage: plist_load [--free] FILE

#include <plist/plist.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    const int freeTree = argc == 3 && strcmp(argv[1], "--free") == 0;
    if (argc != 2 && !freeTree) {
        fprintf(stderr, "usage: plist_load [--free] FILE\n");
        return 2;
    }
    const char* path = argv[argc - 1];
    FILE* file = fopen(path, "rb");
    if (!file) {
        perror(path);
        return 1;
    }
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* xml = malloc((size_t)size);
    if (!xml || fread(xml, 1, (size_t)size, file) != (size_t)size) {
        fprintf(stderr, "%s: cannot read\n", path);
        return 1;
    }
    fclose(file);
    plist_t root = NULL;
    plist_from_xml(xml, (uint32_t)size, &root);
    if (!root) {
        fprintf(stderr, "%s: not an XML property list\n", path);
        return 1;
    }
    if (freeTree) {
        plist_free(root);
        free(xml);
    }
    return 0;
}
