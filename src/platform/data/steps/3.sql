-- Version 3: indexes that keep the work queue's pending lists quick on years of invoices.
-- The loader splits on semicolons, so none appears inside a statement, a literal or a comment.

CREATE INDEX IF NOT EXISTS EvaluadoTemporal_pordecrementar ON EvaluadoTemporal (factura, decrementado)
    WHERE decrementado = 0;

CREATE INDEX IF NOT EXISTS Factura_pendientepaciente ON Factura (evaluada, anulada, cod_paciente);
