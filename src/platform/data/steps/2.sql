-- Version 2: datos gets a key, so its row is written by key rather than by matching every column.
-- The loader splits on semicolons, so none appears inside a statement, a literal or a comment.

CREATE TABLE datos_con_clave (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_lab TEXT,
    eslogan_lab TEXT,
    rtn_lab TEXT,
    direccion_lab TEXT,
    telefono_lab TEXT,
    fax_lab TEXT,
    correo_lab TEXT,
    ticketera INTEGER NOT NULL DEFAULT 0 CHECK (ticketera IN (0, 1)),
    pidecontrasena INTEGER NOT NULL DEFAULT 0 CHECK (pidecontrasena IN (0, 1)),
    terceraedadauto INTEGER NOT NULL DEFAULT 0 CHECK (terceraedadauto IN (0, 1))
);

INSERT INTO datos_con_clave (id, nombre_lab, eslogan_lab, rtn_lab, direccion_lab, telefono_lab, fax_lab,
    correo_lab, ticketera, pidecontrasena, terceraedadauto)
SELECT rowid, nombre_lab, eslogan_lab, rtn_lab, direccion_lab, telefono_lab, fax_lab, correo_lab,
    ticketera, pidecontrasena, terceraedadauto FROM datos ORDER BY rowid;

DROP TABLE datos;

ALTER TABLE datos_con_clave RENAME TO datos;
