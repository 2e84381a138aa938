-- Every table of the system, their keys, defaults and indexes, and the rows a new database holds.
-- Run once on an empty database: it writes the current schema version. An existing database of an
-- older version is brought up to date by the numbered steps in steps/, one per version. The loader
-- splits on semicolons, so none appears inside a statement, a literal or a comment.
--
-- Column types: flags INTEGER 0/1 NOT NULL DEFAULT 0, dates ISO text YYYY-MM-DD (or NULL when
-- unknown), amounts REAL holding two decimals, codes and numbers 64-bit INTEGER. Keys the database
-- assigns are AUTOINCREMENT so that a deleted code is never handed out again. Keys the program
-- assigns (highest plus one, or typed) are plain INTEGER PRIMARY KEY. Foreign keys stay off, so no
-- REFERENCES clauses: several windows keep rows that name a deleted row.
-- Text columns that no writer must fill stay NULL when unwritten. Name columns searched by a typed
-- prefix use NOCASE so that their LIKE searches can use the index.

CREATE TABLE schema_version (
    version INTEGER NOT NULL
);

-- Users

CREATE TABLE empleados (
    cod_empleado INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_empleado TEXT,
    apellido_empleado TEXT,
    direccion_empleado TEXT,
    tel_empleado TEXT,
    cel_empleado TEXT,
    -- the date of joining as typed, never parsed
    fecha_nacimiento TEXT,
    -- 1 administrator, 2 limited user: every other value counts as limited
    rol INTEGER NOT NULL DEFAULT 2,
    usuario TEXT,
    -- an Argon2id hash string, never the password itself
    Password TEXT NOT NULL DEFAULT ''
);
CREATE INDEX empleados_usuario ON empleados (usuario);
CREATE INDEX empleados_rol ON empleados (rol);

CREATE TABLE usuariosmodulos (
    cod_empleado INTEGER NOT NULL,
    cod_modulo INTEGER NOT NULL
);
CREATE INDEX usuariosmodulos_empleado ON usuariosmodulos (cod_empleado, cod_modulo);

-- Laboratory identity and switches: at most one row, none in a new database. The key lets the row be
-- written by key, whatever its texts read back as.
CREATE TABLE datos (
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

CREATE TABLE respaldos (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    fecha_res TEXT CHECK (fecha_res IS NULL OR fecha_res GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    usuario TEXT
);

-- One row: the card percentage as a whole number
CREATE TABLE tarjeta (
    tarjeta INTEGER NOT NULL DEFAULT 0
);

-- Master data

CREATE TABLE Pacientes (
    cod_paciente INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_paciente TEXT COLLATE NOCASE,
    apellido_paciente TEXT COLLATE NOCASE,
    sexo TEXT,
    fecha_nacimiento TEXT CHECK (fecha_nacimiento IS NULL OR fecha_nacimiento GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    tel_paciente TEXT,
    cel_paciente TEXT,
    direccion_paciente TEXT,
    correo TEXT,
    fax_cliente TEXT,
    -- 0 is the row "Sin Seguro" of seguros
    cod_seguro INTEGER NOT NULL DEFAULT 0,
    asegurado INTEGER NOT NULL DEFAULT 0 CHECK (asegurado IN (0, 1)),
    eadulto INTEGER NOT NULL DEFAULT 0 CHECK (eadulto IN (0, 1))
);
CREATE INDEX Pacientes_nombre ON Pacientes (nombre_paciente);
CREATE INDEX Pacientes_apellido ON Pacientes (apellido_paciente);
CREATE INDEX Pacientes_seguro ON Pacientes (cod_seguro);

CREATE TABLE TipoExamen (
    cod_tipo_examen INTEGER PRIMARY KEY AUTOINCREMENT,
    tipo_examen TEXT
);

CREATE TABLE Examenes (
    cod_descripcionexamen INTEGER PRIMARY KEY AUTOINCREMENT,
    cod_tipo_examen INTEGER,
    examen TEXT COLLATE NOCASE,
    precio REAL NOT NULL DEFAULT 0,
    precioo REAL NOT NULL DEFAULT 0,
    tiempo_entrega TEXT,
    llenaresultado INTEGER NOT NULL DEFAULT 0 CHECK (llenaresultado IN (0, 1)),
    -- supply cost of one unit, kept unrounded
    valor REAL NOT NULL DEFAULT 0
);
CREATE INDEX Examenes_tipo ON Examenes (cod_tipo_examen);
CREATE INDEX Examenes_examen ON Examenes (examen);
-- the exams that take a result sheet, which the work bench lists
CREATE INDEX Examenes_resultado ON Examenes (llenaresultado);

-- Code 0 is "Sin Seguro". New codes are the highest plus one.
CREATE TABLE seguros (
    Cod_Seguro INTEGER PRIMARY KEY,
    Empresa TEXT,
    Contacto TEXT,
    Tel TEXT,
    Banco TEXT,
    Cuenta TEXT
);
CREATE INDEX seguros_empresa ON seguros (Empresa);

CREATE TABLE RelSeguroPrecios (
    cod_seguro INTEGER NOT NULL,
    Cod_descripcionexamen INTEGER NOT NULL,
    precio REAL NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX RelSeguroPrecios_par ON RelSeguroPrecios (cod_seguro, Cod_descripcionexamen);
CREATE INDEX RelSeguroPrecios_examen ON RelSeguroPrecios (Cod_descripcionexamen);

-- Billing

-- The invoice number is the highest plus one, taken inside the saving transaction.
CREATE TABLE Factura (
    factura INTEGER PRIMARY KEY,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    faturado TEXT,
    cod_paciente INTEGER,
    sub_total REAL NOT NULL DEFAULT 0,
    total REAL NOT NULL DEFAULT 0,
    efectivo REAL NOT NULL DEFAULT 0,
    tarjeta REAL NOT NULL DEFAULT 0,
    cheque REAL NOT NULL DEFAULT 0,
    pagada INTEGER NOT NULL DEFAULT 0 CHECK (pagada IN (0, 1)),
    credito INTEGER NOT NULL DEFAULT 0 CHECK (credito IN (0, 1)),
    abono REAL NOT NULL DEFAULT 0,
    edad_paciente TEXT,
    -- NULL when no referring doctor: the commission queries ask IS NOT NULL
    cod_doctor INTEGER,
    -- NULL with adicional when the invoice has no discount or surcharge
    valadicional REAL,
    adicional TEXT,
    anulada INTEGER NOT NULL DEFAULT 0 CHECK (anulada IN (0, 1)),
    motivo_anulacion TEXT,
    fecha_anulacion TEXT CHECK (fecha_anulacion IS NULL OR fecha_anulacion GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    evaluada INTEGER NOT NULL DEFAULT 0 CHECK (evaluada IN (0, 1)),
    pagada_doc INTEGER NOT NULL DEFAULT 0 CHECK (pagada_doc IN (0, 1)),
    fecha_pag_doc TEXT CHECK (fecha_pag_doc IS NULL OR fecha_pag_doc GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    comision_pagada REAL NOT NULL DEFAULT 0,
    tipo_factura TEXT DEFAULT ''
);
CREATE INDEX Factura_fecha ON Factura (fecha);
CREATE INDEX Factura_paciente ON Factura (cod_paciente);
CREATE INDEX Factura_doctor ON Factura (cod_doctor, fecha);
CREATE INDEX Factura_credito ON Factura (credito, pagada);
-- the invoices still pending on the older path of the work queue
CREATE INDEX Factura_pendiente ON Factura (evaluada, anulada);
-- counted in patient order, so each patient is read once and in turn
CREATE INDEX Factura_pendientepaciente ON Factura (evaluada, anulada, cod_paciente);
-- the commissions still to pay, by doctor and date: a doctor's paid invoices are never read
CREATE INDEX Factura_comisionporpagar ON Factura (cod_doctor, fecha) WHERE pagada_doc = 0 AND anulada = 0;

-- id keeps the stored order of an invoice's lines
CREATE TABLE FacturaDetalle (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    factura INTEGER NOT NULL,
    cantidad INTEGER NOT NULL DEFAULT 0,
    cod_descripcionexamen INTEGER,
    subtotal REAL NOT NULL DEFAULT 0,
    evaluado INTEGER NOT NULL DEFAULT 0 CHECK (evaluado IN (0, 1)),
    tecnico TEXT,
    fecha_llenado TEXT CHECK (fecha_llenado IS NULL OR fecha_llenado GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    iduniversalformato INTEGER,
    num_impresion INTEGER NOT NULL DEFAULT 0,
    impreso INTEGER NOT NULL DEFAULT 0 CHECK (impreso IN (0, 1))
);
CREATE INDEX FacturaDetalle_factura ON FacturaDetalle (factura, cod_descripcionexamen);
CREATE INDEX FacturaDetalle_examen ON FacturaDetalle (cod_descripcionexamen);
CREATE INDEX FacturaDetalle_formato ON FacturaDetalle (iduniversalformato);
CREATE INDEX FacturaDetalle_pendiente ON FacturaDetalle (num_impresion, evaluado);
-- the lines not evaluated yet, by invoice: the pending-invoice list reads them without the table
CREATE INDEX FacturaDetalle_porevaluar ON FacturaDetalle (factura, evaluado) WHERE evaluado = 0;

-- One receivable per invoice charged to an insurer
CREATE TABLE cxc (
    factura INTEGER PRIMARY KEY,
    cod_paciente INTEGER,
    estado INTEGER NOT NULL DEFAULT 0 CHECK (estado IN (0, 1)),
    fecha_pago TEXT CHECK (fecha_pago IS NULL OR fecha_pago GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    referencia TEXT
);
CREATE INDEX cxc_paciente ON cxc (cod_paciente);
CREATE INDEX cxc_estado ON cxc (estado);

-- Instalments: numero is the highest of the invoice plus one
CREATE TABLE creditos (
    factura INTEGER NOT NULL,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    abono REAL NOT NULL DEFAULT 0,
    numero INTEGER NOT NULL
);
CREATE UNIQUE INDEX creditos_factura ON creditos (factura, numero);

-- Card data of one payment: at most one row per invoice
CREATE TABLE Datostarjeta (
    factura INTEGER PRIMARY KEY,
    num_autorizacion INTEGER,
    Num_Tarjeta TEXT,
    num_identidad TEXT
);

-- One row each: rates as fractions from 0 to 1
CREATE TABLE IST (
    IST REAL NOT NULL DEFAULT 0 CHECK (IST >= 0 AND IST <= 1)
);

CREATE TABLE DTE (
    DTE REAL NOT NULL DEFAULT 0 CHECK (DTE >= 0 AND DTE <= 1)
);

-- Work queue: one row per unit of each billed exam
CREATE TABLE EvaluadoTemporal (
    correlativo INTEGER PRIMARY KEY AUTOINCREMENT,
    factura INTEGER NOT NULL,
    cod_descripcionexamen INTEGER,
    examen TEXT,
    decrementado INTEGER NOT NULL DEFAULT 0 CHECK (decrementado IN (0, 1))
);
CREATE INDEX EvaluadoTemporal_factura ON EvaluadoTemporal (factura);
-- the queue rows whose supplies are still to be deducted, by invoice: the pending-invoice list
-- reads them without the table (the flag is a column so that the index covers the test)
CREATE INDEX EvaluadoTemporal_pordecrementar ON EvaluadoTemporal (factura, decrementado) WHERE decrementado = 0;
CREATE INDEX EvaluadoTemporal_examen ON EvaluadoTemporal (cod_descripcionexamen);

-- Results

-- One row per stored cell. A sheet is one (num_factura, NumFormato).
CREATE TABLE resultados (
    diferenciador INTEGER PRIMARY KEY AUTOINCREMENT,
    num_factura INTEGER NOT NULL,
    NumFormato INTEGER NOT NULL,
    Cod_Plantilla INTEGER NOT NULL,
    celda TEXT,
    valor TEXT,
    -- template version of grid sheets, NULL on the others
    version INTEGER,
    -- sheet id, NULL on sheets saved without one
    iduniversalformato INTEGER
);
CREATE INDEX resultados_hoja ON resultados (num_factura, NumFormato, Cod_Plantilla);
CREATE INDEX resultados_formato ON resultados (iduniversalformato);

CREATE TABLE Plantilla (
    Cod_Plantilla INTEGER PRIMARY KEY,
    Plantilla TEXT
);
CREATE INDEX Plantilla_nombre ON Plantilla (Plantilla);

-- The lines of each version of a grid template, orden from 0
CREATE TABLE PlantillaParametro (
    Cod_Plantilla INTEGER NOT NULL,
    cod_Parametro INTEGER NOT NULL,
    version INTEGER NOT NULL,
    orden INTEGER NOT NULL
);
CREATE UNIQUE INDEX PlantillaParametro_linea ON PlantillaParametro (Cod_Plantilla, version, orden);
CREATE INDEX PlantillaParametro_parametro ON PlantillaParametro (cod_Parametro);

CREATE TABLE formatoblanco (
    codigo_formatoblanco INTEGER PRIMARY KEY,
    encabezado TEXT
);

-- Stored free-text formats, id keeping the order in which they were saved
CREATE TABLE submenusformatoblanco (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    codigo_formatoblanco INTEGER NOT NULL DEFAULT 0,
    submenu TEXT,
    valorsubmenu TEXT
);
CREATE INDEX submenusformatoblanco_submenu ON submenusformatoblanco (submenu);
CREATE INDEX submenusformatoblanco_area ON submenusformatoblanco (codigo_formatoblanco);

-- Parameter codes are the highest plus one
CREATE TABLE parametros (
    Cod_parametro INTEGER PRIMARY KEY,
    Parametro TEXT,
    unidad TEXT
);
CREATE INDEX parametros_nombre ON parametros (Parametro);

-- Reference values by category: 1 man, 2 woman, 3 child, 4 everyone
CREATE TABLE valparametros (
    cod_parametro INTEGER NOT NULL,
    cod_sexo INTEGER NOT NULL,
    valor_normal TEXT
);
CREATE UNIQUE INDEX valparametros_categoria ON valparametros (cod_parametro, cod_sexo);

-- Work queue, older path: the supply consumption log

CREATE TABLE decremento (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    factura INTEGER,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')
);
CREATE INDEX decremento_factura ON decremento (factura);

CREATE TABLE decrementodetalle (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    factura INTEGER,
    cod_item INTEGER,
    cantidad INTEGER
);
CREATE INDEX decrementodetalle_factura ON decrementodetalle (factura);
CREATE INDEX decrementodetalle_item ON decrementodetalle (cod_item);

-- Stored results: the amendment log

CREATE TABLE historialcambios (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    usuario TEXT,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    Factura INTEGER,
    plantilla TEXT,
    descripcion TEXT
);
CREATE INDEX historialcambios_fecha ON historialcambios (fecha);

-- Scratch row of the blank blood-count sheet
CREATE TABLE tempo (
    nombre TEXT DEFAULT '',
    edad TEXT DEFAULT '',
    sexo TEXT DEFAULT '',
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')
);

-- Orders and referring doctors

-- The order number is the highest plus one, taken inside the saving transaction.
CREATE TABLE orden (
    orden INTEGER PRIMARY KEY,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    faturado TEXT,
    cod_paciente INTEGER,
    sub_total REAL NOT NULL DEFAULT 0,
    total REAL NOT NULL DEFAULT 0,
    cod_doctor INTEGER,
    valadicional REAL,
    adicional TEXT,
    anulada INTEGER NOT NULL DEFAULT 0 CHECK (anulada IN (0, 1)),
    anulacion TEXT CHECK (anulacion IS NULL OR anulacion GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    quien_anulo TEXT
);
CREATE INDEX orden_fecha ON orden (fecha);
CREATE INDEX orden_abiertas ON orden (anulada, fecha);
CREATE INDEX orden_paciente ON orden (cod_paciente);
CREATE INDEX orden_doctor ON orden (cod_doctor);

-- id keeps the order of the lines
CREATE TABLE ordenDetalle (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    orden INTEGER NOT NULL,
    cantidad INTEGER NOT NULL DEFAULT 0,
    cod_descripcionexamen INTEGER,
    precio REAL NOT NULL DEFAULT 0,
    subtotal REAL NOT NULL DEFAULT 0
);
CREATE INDEX ordenDetalle_orden ON ordenDetalle (orden);
CREATE INDEX ordenDetalle_examen ON ordenDetalle (cod_descripcionexamen);

CREATE TABLE doctores (
    cod_doctor INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_doctor TEXT,
    apellido_doctor TEXT,
    -- commission in percent of the invoice total
    porsentaje REAL NOT NULL DEFAULT 0,
    dir_doctor TEXT,
    tel_doctor TEXT,
    correo_doctor TEXT
);

-- Supplies, suppliers and purchases

-- Quantities of stock may hold fractions: purchases accept a decimal point.
CREATE TABLE Insumos (
    Cod_Item INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre_Item TEXT,
    descripcion_Item TEXT,
    -- unit price, kept unrounded
    precio_Item REAL NOT NULL DEFAULT 0,
    unidad TEXT,
    stock REAL NOT NULL DEFAULT 0,
    cminima REAL NOT NULL DEFAULT 0
);
CREATE INDEX Insumos_nombre ON Insumos (nombre_Item);

-- Supplies one unit of an exam uses, id keeping the order they were listed in
CREATE TABLE Relacion (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cod_descripcionexamen INTEGER NOT NULL,
    Cod_Item INTEGER NOT NULL,
    cantidad INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Relacion_examen ON Relacion (cod_descripcionexamen);
CREATE INDEX Relacion_item ON Relacion (Cod_Item);

-- Supplier codes are the highest plus one
CREATE TABLE proveedor (
    prvcod INTEGER PRIMARY KEY,
    prvnom TEXT,
    prvref TEXT,
    prvdir TEXT,
    prvtel TEXT,
    prvcor TEXT
);
CREATE INDEX proveedor_nombre ON proveedor (prvnom);

CREATE TABLE proveedoresinsumos (
    prvcod INTEGER NOT NULL,
    cod_item INTEGER NOT NULL
);
CREATE UNIQUE INDEX proveedoresinsumos_par ON proveedoresinsumos (prvcod, cod_item);
CREATE INDEX proveedoresinsumos_item ON proveedoresinsumos (cod_item);

-- The purchase number is typed
CREATE TABLE compra (
    numcompra INTEGER PRIMARY KEY,
    prvcod INTEGER,
    fecha TEXT CHECK (fecha IS NULL OR fecha GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
    total REAL NOT NULL DEFAULT 0
);
CREATE INDEX compra_proveedor ON compra (prvcod);
CREATE INDEX compra_fecha ON compra (fecha);

CREATE TABLE compradetalle (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    numcompra INTEGER NOT NULL,
    cod_item INTEGER,
    cantidad REAL NOT NULL DEFAULT 0,
    preciodecompra REAL NOT NULL DEFAULT 0,
    subtotal REAL NOT NULL DEFAULT 0
);
CREATE INDEX compradetalle_compra ON compradetalle (numcompra);
CREATE INDEX compradetalle_item ON compradetalle (cod_item);

-- Manual stock write-offs
CREATE TABLE descargar (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cod_item INTEGER,
    descargo REAL NOT NULL DEFAULT 0,
    motivo TEXT,
    fechades TEXT CHECK (fechades IS NULL OR fechades GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')
);
CREATE INDEX descargar_item ON descargar (cod_item);

-- Rows every new database holds

INSERT INTO schema_version (version) VALUES (4);

INSERT INTO seguros (Cod_Seguro, Empresa, Contacto, Tel, Banco, Cuenta) VALUES (0, 'Sin Seguro', '', '', '', '');

INSERT INTO Plantilla (Cod_Plantilla, Plantilla) VALUES
    (1, 'Formato en Blanco'),
    (2, 'Hematologia'),
    (3, 'Uroanalisis'),
    (4, 'Quimica - Clinica'),
    (5, 'Parasitologia'),
    (6, 'Quimica Texto Libre');

INSERT INTO formatoblanco (codigo_formatoblanco, encabezado) VALUES
    (1, 'Parasitologia'),
    (2, 'Serologia'),
    (3, 'Quimicas'),
    (4, 'Inmunologia'),
    (5, 'Hematologia'),
    (6, 'Varios');

INSERT INTO tarjeta (tarjeta) VALUES (0);

INSERT INTO IST (IST) VALUES (0);

INSERT INTO DTE (DTE) VALUES (0);

INSERT INTO tempo DEFAULT VALUES;

INSERT INTO parametros (Cod_parametro, Parametro, unidad) VALUES (1, '_____SALTO DE LINEA_____', '');
