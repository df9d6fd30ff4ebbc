
#BEGIN TABLE ORDERLINE
CREATE TABLE ORDERLINE (
    ORDER_NUMBER                      %numeric%(8, 0)
#OPTION CK
                                      NOT NULL
#END_OPTION
    ,

    QUANTITY                          %numeric%(6, 0),

    PRICE                             %numeric%(9, 2),

    LINE_NUMBER                       %numeric%(4, 0)
#OPTION CK
                                      NOT NULL
#END_OPTION

#OPTION PK
    ,
 #OPTION CN
    CONSTRAINT ORDERLINE_PK
 #END_OPTION
    PRIMARY KEY (
         ORDER_NUMBER,
         LINE_NUMBER
    )
#END_OPTION
#OPTION FK
    ,
 #OPTION CN
    CONSTRAINT ORDERLINE_FK
 #END_OPTION
    FOREIGN KEY (
         ORDER_NUMBER
    )
    REFERENCES ORDERS (
         ORDER_NUMBER
    )
#END_OPTION
)
#END

