-- Version 4: indexes of the commissions still to pay and of the lines not evaluated yet.
-- The loader splits on semicolons, so none appears inside a statement, a literal or a comment.

CREATE INDEX IF NOT EXISTS Factura_comisionporpagar ON Factura (cod_doctor, fecha)
    WHERE pagada_doc = 0 AND anulada = 0;

CREATE INDEX IF NOT EXISTS FacturaDetalle_porevaluar ON FacturaDetalle (factura, evaluado) WHERE evaluado = 0;
