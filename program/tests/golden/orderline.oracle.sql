
#BEGIN TABLE ORACLEORDERLINE
CREATE TABLE ORACLEORDERLINE (
    ORDER_NUMBER                      numeric(8, 0),

    QUANTITY                          numeric(6, 0),

    PRICE                             numeric(9, 2),

    LINE_NUMBER                       numeric(4, 0)

#OPTION PK
    ,
 #OPTION CN
    CONSTRAINT ORACLEORDERLINE_PK
 #END_OPTION
    PRIMARY KEY (
         ORDER_NUMBER,
         LINE_NUMBER
    )
#END_OPTION
#OPTION FK
    ,
 #OPTION CN
    CONSTRAINT ORACLEORDERLINE_FK
 #END_OPTION
    FOREIGN KEY (
         ORDER_NUMBER
    )
    REFERENCES ORACLEORDERS (
         ORDER_NUMBER
    )
#END_OPTION
)
#END

