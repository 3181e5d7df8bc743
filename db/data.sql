-- data.MDB: the login servers the agent can choose from and the airlines' discounts.
-- The two LoginServer hosts are the built-in deployment defaults (see platform/Deployment.h).
PRAGMA journal_mode = DELETE;
BEGIN;

CREATE TABLE LoginServer (
  Id          INTEGER,
  LoginServer TEXT,
  Selected    INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Info (
  Flight  TEXT,
  Room    TEXT,
  Content TEXT
);
-- Airline and class letters are compared without regard to letter case ("cz" is CZ).
CREATE INDEX InfoByFlightRoom ON Info (Flight COLLATE NOCASE, Room COLLATE NOCASE);

INSERT INTO LoginServer (Id, LoginServer, Selected) VALUES (1, 'www.yandrel.example', 1);
INSERT INTO LoginServer (Id, LoginServer, Selected) VALUES (2, 'backup.yandrel.example', 0);

INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'A', '12');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'D', '13');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'E', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'G', '4');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'K', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'L', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'M', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'N', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'Q', '5.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'S', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'T', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'V', '4');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'W', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('CA', 'Z', '12.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'A', '11.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'E', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'K', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'L', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'M', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'N', '6.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'P', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'Q', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'R', '5.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'T', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'U', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'V', '4');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'W', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('CZ', 'X', '3.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'E', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'K', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'L', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'M', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'N', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'P', '12');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'R', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'S', '5.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'T', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'V', '4');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'W', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('MU', 'X', '3.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'A', '11');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'G', '3');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'I', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'J', '13');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'K', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'L', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'M', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'N', '6.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'Q', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'T', '5.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'V', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('3U', 'W', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'A', '12');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'B', '9.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'H', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'K', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'L', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'M', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'Q', '6.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'U', '5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'X', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('HU', 'Z', '12');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'K', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'L', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'M', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'Q', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('ZH', 'V', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'B', '9');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'H', '8.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'K', '8');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'L', '7.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'M', '7');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'N', '6.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'Q', '6');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'V', '4.5');
INSERT INTO Info (Flight, Room, Content) VALUES ('MF', 'X', '4');

COMMIT;
