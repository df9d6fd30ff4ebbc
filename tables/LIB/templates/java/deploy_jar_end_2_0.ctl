    </enterprise-beans>
</ejb-jar>
