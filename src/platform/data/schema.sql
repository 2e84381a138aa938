-- Every table of the system. Filled in by the schema work; kept as one script.
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
