# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Corvale developers

"""History.sqlite as Corvale makes it, for scripts that write one themselves
with Python's sqlite3: the tables of a file of before the format version
(WAL, no user_version), which every Corvale reads."""

SCHEMA = """PRAGMA journal_mode=WAL;
CREATE TABLE nodes(id INTEGER PRIMARY KEY, uuid BLOB NOT NULL, name TEXT NOT NULL, shown TEXT NOT NULL,
                   UNIQUE(uuid, name, shown));
CREATE TABLE intervals(id INTEGER PRIMARY KEY, start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL,
                       app INTEGER NOT NULL REFERENCES nodes(id), window INTEGER REFERENCES nodes(id),
                       idle INTEGER NOT NULL);
CREATE INDEX intervals_by_start ON intervals(start_ms);
CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;
"""
