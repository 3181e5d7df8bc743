-- Yandrel.MDB: settings, the service account, the result cache and the conversion's scratch table.
PRAGMA journal_mode = DELETE;
BEGIN;

CREATE TABLE Variable (
  Variable TEXT NOT NULL,
  Content  TEXT
);

CREATE TABLE Account (
  "User" TEXT,
  Pass   TEXT
);

-- Dates are local wall-clock times written 'YYYY-MM-DD HH:MM:SS', so text order is time order.
CREATE TABLE AVCmdFiles (
  AVCmd         TEXT,
  RetDate       TEXT,
  AVCmdCopy     TEXT,
  RetDateCopy   TEXT,
  FileName      TEXT,
  CreateTime    TEXT,
  UpdateTime    TEXT,
  LastQueryTime TEXT,
  QueryTime     INTEGER,
  IsNew         INTEGER
);
-- Commands and dates are compared without regard to letter case, as the program always has.
CREATE INDEX AVCmdFilesByCmd ON AVCmdFiles (AVCmd COLLATE NOCASE, RetDate COLLATE NOCASE);
CREATE INDEX AVCmdFilesByCopy ON AVCmdFiles (AVCmdCopy COLLATE NOCASE, RetDate COLLATE NOCASE);
CREATE INDEX AVCmdFilesFresh ON AVCmdFiles (UpdateTime) WHERE IsNew <> 0;
CREATE INDEX AVCmdFilesByFileName ON AVCmdFiles (FileName);

-- Agio holds a discount text ("0" when none); it is ordered numerically by the conversion.
CREATE TABLE Room (
  Room TEXT,
  Agio TEXT,
  Num  TEXT
);

INSERT INTO Variable (Variable, Content) VALUES ('TimeDiff', '11');
INSERT INTO Variable (Variable, Content) VALUES ('AgentID', '');
INSERT INTO Variable (Variable, Content) VALUES ('AgentAbout', '');

COMMIT;
