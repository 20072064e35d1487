// libplist's bare load of an XML property list: the file read and parsed into
// libplist's tree, then the process ends without freeing the tree, as the
// read-only commands of corvale end. The yardstick of scripts/bench-report.
// Usage: plist_load FILE

#include <plist/plist.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: plist_load FILE\n");
        return 2;
    }
    FILE* file = fopen(argv[1], "rb");
    if (!file) {
        perror(argv[1]);
        return 1;
    }
    fseek(file, 0, SEEK_END);
    const long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    char* xml = malloc((size_t)size);
    if (!xml || fread(xml, 1, (size_t)size, file) != (size_t)size) {
        fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    fclose(file);
    plist_t root = NULL;
    plist_from_xml(xml, (uint32_t)size, &root);
    if (!root) {
        fprintf(stderr, "%s: not an XML property list\n", argv[1]);
        return 1;
    }
    return 0;
}
