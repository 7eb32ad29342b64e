-- Configuration parameters that the login, the main menu, the lot inquiry and the About
-- box read by number.
INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config, Usuario_Altr) VALUES
    (12, 'Tolerancia Lote', '0.00', 'SISTEMA'),
    (13, 'Conciliacao por Lote', 'S', 'SISTEMA'),
    (14, 'Valida Exportado', 'N', 'SISTEMA'),
    (15, 'Validade Senha', '90', 'SISTEMA'),
    (16, 'Tentativas de Login', '5', 'SISTEMA'),
    (17, 'Historico de Senhas', '1', 'SISTEMA'),
    (18, 'Dias sem Acesso', '360', 'SISTEMA'),
    (19, 'Aviso de Senha', '30', 'SISTEMA'),
    (99999, 'Versao da Base', '1.0.0', 'SISTEMA');
